// The list primitives' debug checks: in a build with assertions, a primitive
// handed a node whose neighbours no longer point back at it stops there
// rather than splicing the damage further. The lists are three nodes built
// by hand, one link then bent.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "heap/heap_internal.h"

namespace {

#ifndef NDEBUG

// a <-> b <-> c <-> a, alone d; then `bend` breaks one link.
struct ThreeNodes {
  HeapNode a{}, b{}, c{}, d{};
  ThreeNodes() {
    sibling_make_alone(&a);
    sibling_insert_after(&a, &c);
    sibling_insert_after(&a, &b);
    sibling_make_alone(&d);
  }
};

struct BentList {
  const char *name;
  std::function<void(ThreeNodes &)> bend;
  std::function<void(ThreeNodes &)> primitive;
};

void PrintTo(const BentList &c, std::ostream *out) { *out << c.name; }

const std::vector<BentList> bent_lists = {
    {"remove_whose_right_neighbour_points_elsewhere", [](ThreeNodes &t) { t.c.left = &t.a; },
     [](ThreeNodes &t) { sibling_remove(&t.b); }},
    {"remove_whose_left_neighbour_points_elsewhere", [](ThreeNodes &t) { t.a.right = &t.c; },
     [](ThreeNodes &t) { sibling_remove(&t.b); }},
    {"insert_before_a_node_with_a_null_link", [](ThreeNodes &t) { t.a.left = nullptr; },
     [](ThreeNodes &t) { sibling_insert_before(&t.a, &t.d); }},
    {"insert_after_a_node_whose_neighbour_points_elsewhere",
     [](ThreeNodes &t) { t.b.left = &t.c; }, [](ThreeNodes &t) { sibling_insert_after(&t.a, &t.d); }},
    {"detach_run_that_meets_a_neighbour_pointing_elsewhere",
     [](ThreeNodes &t) { t.c.left = &t.a; },
     [](ThreeNodes &t) { sibling_detach_run(&t.a, &t.a, Walk::Rightwards, [](HeapNode *) {}); }},
};

class ListCheck : public ::testing::TestWithParam<BentList> {};

TEST_P(ListCheck, PrimitiveStopsAtTheBrokenLink) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const BentList &c = GetParam();
  ThreeNodes sound;
  // Unbent, the primitive goes through.
  c.primitive(sound);
  EXPECT_EQ(sound.a.right->left, &sound.a);
  ThreeNodes bent;
  c.bend(bent);
  // The assertion, not a fault further on (glibc words it "Assertion ... failed").
  EXPECT_DEATH(c.primitive(bent), "Assertion");
}

INSTANTIATE_TEST_SUITE_P(BentLinks, ListCheck, ::testing::ValuesIn(bent_lists),
                         [](const ::testing::TestParamInfo<BentList> &case_info) {
                           return std::string(case_info.param.name);
                         });

#endif

}  // namespace

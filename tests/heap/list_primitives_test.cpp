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

// The tests' build keeps the module's debug checks whatever its build type
// (QUILLOMAR_CHECKED, tests/support/debug_checks.h); without them these
// cases would test nothing.
#ifdef NDEBUG
#error "the heap's tests need the module's debug checks (quillomar_assertions)"
#endif

namespace {

// The primitives are the same templates for both storages; the record one
// lets the nodes be plain locals.
constexpr RecordStore records{nullptr};

// a <-> b <-> c <-> a, alone d; then `bend` breaks one link.
struct ThreeNodes {
  HeapNode a{}, b{}, c{}, d{};
  ThreeNodes() {
    sibling_make_alone(records, &a);
    sibling_insert_after(records, &a, &c);
    sibling_insert_after(records, &a, &b);
    sibling_make_alone(records, &d);
  }
};

struct BentList {
  const char *name;
  std::function<void(ThreeNodes &)> bend;
  std::function<void(ThreeNodes &)> primitive;
  // What the primitive leaves on the unbent list, rightwards from a.
  std::vector<HeapNode ThreeNodes::*> sound_after;
};

void PrintTo(const BentList &c, std::ostream *out) { *out << c.name; }

const std::vector<BentList> bent_lists = {
    {"remove_whose_right_neighbour_points_elsewhere",
     [](ThreeNodes &t) { t.c.left = &t.a; },
     [](ThreeNodes &t) { sibling_remove(records, &t.b); },
     {&ThreeNodes::a, &ThreeNodes::c}},
    {"remove_whose_left_neighbour_points_elsewhere",
     [](ThreeNodes &t) { t.a.right = &t.c; },
     [](ThreeNodes &t) { sibling_remove(records, &t.b); },
     {&ThreeNodes::a, &ThreeNodes::c}},
    {"insert_before_a_node_with_a_null_link",
     [](ThreeNodes &t) { t.a.left = nullptr; },
     [](ThreeNodes &t) { sibling_insert_before(records, &t.a, &t.d); },
     {&ThreeNodes::a, &ThreeNodes::b, &ThreeNodes::c, &ThreeNodes::d}},
    {"insert_after_a_node_whose_neighbour_points_elsewhere",
     [](ThreeNodes &t) { t.b.left = &t.c; },
     [](ThreeNodes &t) { sibling_insert_after(records, &t.a, &t.d); },
     {&ThreeNodes::a, &ThreeNodes::d, &ThreeNodes::b, &ThreeNodes::c}},
    // The walk takes the list apart: the unbent case is judged by the nodes
    // it visits, in order, below.
    {"detach_run_that_meets_a_neighbour_pointing_elsewhere",
     [](ThreeNodes &t) { t.c.left = &t.a; },
     [](ThreeNodes &t) {
       std::vector<HeapNode *> met;
       sibling_detach_run<Walk::Rightwards>(records, &t.a, &t.a,
                                            [&](HeapNode *x) { met.push_back(x); });
       EXPECT_EQ(met, (std::vector<HeapNode *>{&t.a, &t.b, &t.c}));
     },
     {}},
};

class ListCheck : public ::testing::TestWithParam<BentList> {};

TEST_P(ListCheck, PrimitiveStopsAtTheBrokenLink) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const BentList &c = GetParam();
  ThreeNodes sound;
  // Unbent, the primitive goes through and leaves a sound list.
  c.primitive(sound);
  if (!c.sound_after.empty()) {
    HeapNode *x = &sound.a;
    for (HeapNode ThreeNodes::*expected : c.sound_after) {
      EXPECT_EQ(x, &(sound.*expected));
      EXPECT_EQ(x->right->left, x);
      x = x->right;
    }
    EXPECT_EQ(x, &sound.a) << "the list does not close";
  }
  ThreeNodes bent;
  c.bend(bent);
  // The assertion, not a fault further on (glibc words it "Assertion ... failed").
  EXPECT_DEATH(c.primitive(bent), "Assertion");
}

INSTANTIATE_TEST_SUITE_P(BentLinks, ListCheck, ::testing::ValuesIn(bent_lists),
                         [](const ::testing::TestParamInfo<BentList> &case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace

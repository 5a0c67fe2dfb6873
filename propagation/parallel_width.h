// The bucket width of the parallel front (parallel_front_records.h), read
// from a sample of its graph's weights through the graph's face
// (graph/front_graph.h). Any width gives the same result; it only sets how much
// work a round has and how often a vertex is relaxed again.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_WIDTH_H
#define QUILLOMAR_PROPAGATION_PARALLEL_WIDTH_H

#include <algorithm>
#include <cstdint>

#include "graph/front_graph.h"
#include "host/parallel_tuning.h"

// The columns the width's sample reads, spread over W: enough for a mean
// within a few percent on the graphs measured, few enough to cost nothing
// beside the front (and 96 KB of stack).
constexpr std::int64_t width_sample = 4096;
// The sample's step through the columns, as a fraction of n: 2^64 over the
// golden ratio, whose multiples modulo 1 spread most evenly.
constexpr std::uint64_t width_spread_step = 0x9E3779B97F4A7C15ull;
// The sample drops its lightest and heaviest eighth: a few columns of
// outliers (a huge weight, a light edge on some columns) move it little.
constexpr std::int64_t width_trim_parts = 8;
// Weights at or above this count as infinite for the width: a mean over
// them would make every distance fall in one bucket.
constexpr double width_weight_most = 1e300;
// The width as a multiple of the mean weight, and at most this multiple of
// the median lightest weight of a column: the lightest edge of a column is
// the one a shortest walk most likely takes, and a bucket some lightest
// edges wide is one whose vertices seldom lower each other. Twice the mean
// is 2.6 to 3.2 times the lightest on the grids, which it leaves alone (as
// it leaves every graph the one-thread rule gives the bucket front: their
// mean is at most twice their lightest), and 12 times on rand8 (weights
// 1..100, eight a column, the lightest's median 8.3), which it cuts to 4:
// measured (bench, 8 cores, alternated, two runs each), rand8's front then
// relaxes a vertex again 0.11 times for each first time instead of 0.31, in
// 18 to 24 rounds instead of 15 to 17, and takes 72 to 77 ms on 8 threads
// against 90 to 100 (on 2, 191 to 217 against 280); the adversarial
// layouts stay below one thread's time at 8 threads, and their one-thread
// bucket front gains (one weight 1e12 among tiny ones 79 -> 35 ms). A
// width far above the lightest makes a front relax each vertex again and
// again, where one too fine only costs rounds (and is widened,
// parallel_span.h).
constexpr double width_of_mean = 2.0;
constexpr double width_of_lightest = 4.0;

// The mean of values[0, count) once the lightest and heaviest
// count / width_trim_parts are dropped; sorts them. Precondition: count > 0.
inline double trimmed_mean(double *values, std::int64_t count) {
  std::sort(values, values + count);
  const std::int64_t trimmed = count / width_trim_parts;
  double sum = 0.0;
  for (std::int64_t i = trimmed; i < count - trimmed; ++i) sum += values[i];
  return sum / static_cast<double>(count - 2 * trimmed);
}

// What the width's sample saw: of width_sample columns spread over the
// graph by a multiplicative step (so that no stride of the layout lines up
// with them), over the `columns` that hold a finite positive weight, the
// trimmed mean of each one's mean such weight, the median of each one's
// least such weight, and the median of each one's span, the farthest any of
// its edges' rows lies from the column's own vertex (all 0 when no column
// holds such a weight); and, over every column width_sample_of read, its
// edges and those of weight 0. The width reads its weights; the dispatch
// reads its shape and its zeros too (parallel_front_alone_pays,
// parallel_front.h).
struct WidthSample {
  double trimmed_mean;
  double median_lightest;
  std::int64_t median_span;
  std::int64_t columns;
  // Of every column read, its edges, and those of weight 0 (either sign);
  // both 0 in a sample joined from parts (width_sample_join), which only
  // the width reads.
  std::int64_t edges = 0;
  std::int64_t zero_edges = 0;
};

// The edges of the columns a read went over, and those of weight 0.
struct WidthEdgeTally {
  std::int64_t edges = 0;
  std::int64_t zero_edges = 0;
};

// The sample's columns and what each gave, laid out so that several
// threads may read parts of it at once (the parallel front's threads, each
// its share, parallel_rounds.h): `columns` holds the sequence's columns in
// increasing order; reading columns[first, last) writes what those of them
// with a finite positive weight gave at [first, first + kept), so that
// disjoint ranges are written apart, and width_sample_join packs the parts.
struct WidthSampleParts {
  std::int32_t columns[width_sample];
  double mean[width_sample];   // each kept column's mean finite positive weight
  double least[width_sample];  // and its least such weight
  std::int32_t span[width_sample];  // and the farthest its rows lie from it
};

// Fills parts->columns with the first min(n, most_columns, width_sample)
// columns of the sequence, in increasing order, and returns their count.
// They are n times the fraction of i over the golden ratio, to 32 bits, a
// point of [0, n) (n < 2^31, so the product fits), and are read in
// increasing order, which walks each of W's arrays one way (reading them in
// the sequence's order cost some 2 ms a sample on the bench's graphs, a
// miss of the page tables for nearly every entry); what the sample returns
// is of the set, not the order. Cannot fail.
inline std::int64_t width_sample_columns(std::int64_t n, std::int64_t most_columns,
                                         WidthSampleParts *parts) {
  const std::int64_t columns = std::min({n, most_columns, width_sample});
  for (std::int64_t i = 0; i < columns; ++i) {
    const std::uint64_t fraction = (static_cast<std::uint64_t>(i) * width_spread_step) >> 32;
    parts->columns[i] = static_cast<std::int32_t>((fraction * static_cast<std::uint64_t>(n)) >> 32);
  }
  std::sort(parts->columns, parts->columns + columns);
  return columns;
}

// Reads the columns parts->columns[first, last) of `graph` and writes what
// each that holds a finite positive weight gave at [first, first + kept),
// in their order; returns kept. Adds the columns' edges, and those of
// weight 0, to *tally when it is given. Writes nothing else, so threads may
// read disjoint ranges at once. Cannot fail.
template <FrontGraph G>
std::int64_t width_sample_read(const G &graph, std::int64_t first, std::int64_t last,
                               WidthSampleParts *parts, WidthEdgeTally *tally = nullptr) {
  std::int64_t at = first;
  std::int64_t edges = 0, zero_edges = 0;
  for (std::int64_t i = first; i < last; ++i) {
    const std::int64_t v = parts->columns[i];
    double sum = 0.0, lightest = width_weight_most;
    std::int64_t weights = 0, farthest = 0;
    graph.visit_out_edges(static_cast<std::int32_t>(v), [&](std::int32_t row, double w) {
      farthest = std::max<std::int64_t>(farthest, row > v ? row - v : v - row);
      edges += 1;
      zero_edges += w == 0.0 ? 1 : 0;
      if (w > 0.0 && w < width_weight_most) {
        sum += w;
        weights += 1;
        lightest = std::min(lightest, w);
      }
      return true;
    });
    if (weights == 0) continue;
    parts->mean[at] = sum / static_cast<double>(weights);
    parts->least[at] = lightest;
    parts->span[at] = static_cast<std::int32_t>(farthest);  // < n < 2^31
    at += 1;
  }
  if (tally != nullptr) {
    tally->edges += edges;
    tally->zero_edges += zero_edges;
  }
  return at - first;
}

// Precondition: `ranges` ranges were read, range r over [first[r],
// first[r + 1]) keeping kept[r]. Packs what they kept into [0, count), in
// their order, and returns the sample of them: the sample a single read of
// [0, first[ranges]) gives, to the bit. Reorders the parts. Cannot fail.
inline WidthSample width_sample_join(WidthSampleParts *parts, const std::int64_t *first,
                                     const std::int64_t *kept, std::int32_t ranges) {
  std::int64_t count = 0;
  for (std::int32_t r = 0; r < ranges; ++r) {
    const std::int64_t from = first[r];
    std::copy_n(parts->mean + from, kept[r], parts->mean + count);
    std::copy_n(parts->least + from, kept[r], parts->least + count);
    std::copy_n(parts->span + from, kept[r], parts->span + count);
    count += kept[r];
  }
  if (count == 0) return WidthSample{0.0, 0.0, 0, 0};
  // The median of the lightest: weights spread over many decades make any
  // mean of them the largest decade's.
  std::nth_element(parts->least, parts->least + count / 2, parts->least + count);
  std::nth_element(parts->span, parts->span + count / 2, parts->span + count);
  return WidthSample{trimmed_mean(parts->mean, count), parts->least[count / 2],
                     parts->span[count / 2], count};
}

// Reads the sample of `graph` on the calling thread: the first
// min(n, most_columns) columns of the sequence (most_columns at most
// width_sample), each once, so that a smaller sample is a part of the
// larger one. Uses some 96 KB of stack. Cannot fail.
template <FrontGraph G>
WidthSample width_sample_of(const G &graph, std::int64_t most_columns = width_sample) {
  WidthSampleParts parts;
  const std::int64_t columns = width_sample_columns(graph.vertex_count(), most_columns, &parts);
  const std::int64_t first[2] = {0, columns};
  WidthEdgeTally tally;
  const std::int64_t kept = width_sample_read(graph, 0, columns, &parts, &tally);
  WidthSample sample = width_sample_join(&parts, first, &kept, 1);
  sample.edges = tally.edges;
  sample.zero_edges = tally.zero_edges;
  return sample;
}

// Whether `sample`, of a graph of n vertices, reads as a thin wave at these
// bounds: its trimmed mean weight at most most_mean_over_lightest times
// the median lightest, and n at least least_depth times the median span.
// A sample with no finite positive weight says nothing of the graph's
// shape: never. Both the width (below) and the one-thread rule
// (parallel_front.cpp) ask it, each at bounds of its own. Cannot fail.
inline bool sample_reads_as_wave(const WidthSample &sample, std::int64_t n,
                                 double most_mean_over_lightest, std::int64_t least_depth) {
  return sample.columns > 0 &&
         sample.trimmed_mean <= most_mean_over_lightest * sample.median_lightest &&
         sample.median_span * least_depth <= n;
}

// A thin wave (sample_reads_as_wave at wave_mean_over_lightest and
// wave_least_depth): weights near each column's lightest and a graph deep
// beside its columns' spans, a raster's W or a grid front. Its front
// spends its rounds waiting for each other more than relaxing vertices
// again, so on width_threads_least threads or more its width is that many
// times wider, at most width_threads_most. Measured (bench, the
// 1000 x 1000 grids of 8 neighbours, 8 of 15 cores, the width scaled by
// hand, medians of 5, ms): on 8 threads 37 at the width alone, 27 at 4
// times it, 25 at 8, 27 at 16; on 15 threads 25 alone, 18 at 8 and at 16;
// on 4, 43 to 51 alone, 39 at 4 times, 47 at 8; on 2, 91 alone and 91 to
// 95 wider. The bench's 512 x 512 grids of adversarial weights on 8 threads
// at 8 times the width: each layout faster or within 5 % (weights 10^k 39
// -> 25 ms). rand8, whose frontier is wide and whose front relaxes vertices
// again as its width grows (8 threads: 76 ms at its width, 170 at 8 times
// it), is no thin wave (its mean is 6 times its lightest, its spans half
// the graph).
constexpr double wave_mean_over_lightest = 2.0;
constexpr std::int64_t wave_least_depth = 200;
constexpr std::int32_t width_threads_least = 4;
constexpr std::int32_t width_threads_most = 8;

// The width itself, from the sample of a graph of n vertices: in (0,
// width_weight_most). Of the sample (width_sample_of) it takes
// width_of_mean times the trimmed mean of the columns' means (rounds of
// about two edges' worth of distance keep rounds large and re-relaxations
// few on the graphs measured), but at most width_of_lightest times the
// median of their least; for a thin wave grown on `threads` threads, wider
// as above. Cannot fail.
inline double bucket_width_of_sample(const WidthSample &sample, std::int64_t n,
                                     std::int32_t threads) {
  if (sample.columns == 0) return 1.0;
  double width = std::min(width_of_mean * sample.trimmed_mean,
                          width_of_lightest * sample.median_lightest);
  if (threads >= width_threads_least &&
      sample_reads_as_wave(sample, n, wave_mean_over_lightest, wave_least_depth))
    width *= static_cast<double>(std::min(threads, width_threads_most));
  return width > 0.0 && width < width_weight_most ? width : 1.0;
}

// The width of `graph`'s own sample (width_sample_of). Cannot fail.
template <FrontGraph G>
double bucket_width_of(const G &graph, std::int32_t threads = 1) {
  return bucket_width_of_sample(width_sample_of(graph), graph.vertex_count(), threads);
}

// The inverse of the bucket width of `sample` (of a graph of n vertices)
// on `threads` threads, times the tuning seam's factor
// (host/parallel_tuning.h): positive and finite. Cannot fail.
inline double inverse_bucket_width_of_sample(const WidthSample &sample, std::int64_t n,
                                             std::int32_t threads) {
  const double inverse =
      1.0 / (bucket_width_of_sample(sample, n, threads) * module_parallel_front_width_scale());
  // Infinite only for a width of a denormal's order: then as for none.
  return inverse > 0.0 && inverse < width_weight_most ? inverse : 1.0;
}

// The same of `graph`'s own sample. Cannot fail.
template <FrontGraph G>
double inverse_bucket_width_of(const G &graph, std::int32_t threads) {
  return inverse_bucket_width_of_sample(width_sample_of(graph), graph.vertex_count(), threads);
}

#endif

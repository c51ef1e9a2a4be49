// The shapes the triangle solvers share: what a solve gives back, and what a
// window keeps of its last solved triangle for the rest of the run.
#pragma once

namespace mx {

// How a solve ended and the values computed so far (all of them when solved).
template <typename Outcome, typename Triangle, Outcome Unsolved>
struct Solution {
    Outcome outcome = Unsolved;
    Triangle triangle;
    bool solved() const { return outcome == Outcome::Solved; }
};

// The full-precision copy of the last triangle solved, written only on
// success; re-displays and the to-scale figure read it.
template <typename Triangle>
struct StoredResults {
    Triangle full;
};

}  // namespace mx

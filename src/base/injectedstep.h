// A test seam at one step of the program's own code: while an InjectedStep
// lives, its action runs each time the code reaches that step (where another
// run or another user could change what is on the disk), and the action in
// force before comes back when it goes, however the test ends. Each step is
// a type of its own, named by what happens next (struct BeforeReadOpen).
#pragma once

#include <functional>
#include <utility>

namespace mx {

template <typename Step>
class InjectedStep {
public:
    explicit InjectedStep(std::function<void()> action) : previous_(std::exchange(slot(), std::move(action))) {}
    ~InjectedStep() { slot() = std::move(previous_); }
    InjectedStep(const InjectedStep&) = delete;
    InjectedStep& operator=(const InjectedStep&) = delete;

    // Called by the code at the step: runs the action in force, if any.
    static void reached() {
        if (const auto& action = slot()) action();
    }

private:
    static std::function<void()>& slot() {
        static std::function<void()> action;
        return action;
    }
    std::function<void()> previous_;
};

}  // namespace mx

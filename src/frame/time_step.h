#pragma once

#include "frame/number_text.h"

#include <string>

namespace glimmet {

// The frame's time step: the previous frame's whole milliseconds / 100. During
// the first frame, before anything was timed, it is the whole number 0, which
// reads "0" as text rather than "0.0".
class TimeStep {
public:
    TimeStep() = default;
    static TimeStep from_milliseconds(int milliseconds) { return TimeStep(milliseconds / 100.0); }

    operator double() const { return value_; }  // NOLINT(google-explicit-constructor): used as a number everywhere
    [[nodiscard]] bool measured() const { return measured_; }
    [[nodiscard]] std::string text() const { return measured_ ? fraction_text(value_) : "0"; }

private:
    explicit TimeStep(double value) : value_(value), measured_(true) {}
    double value_ = 0.0;
    bool measured_ = false;
};

}  // namespace glimmet

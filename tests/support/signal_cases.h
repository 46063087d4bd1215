// The signals that ask a program to end, as test parameters with readable names.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace signalcase {

inline auto all() {
    return ::testing::Values(SIGINT, SIGTERM, SIGHUP);
}

inline std::string name(const ::testing::TestParamInfo<int>& info) {
    return info.param == SIGINT ? "Interrupt" : info.param == SIGTERM ? "Terminate" : "HangUp";
}

}  // namespace signalcase

// Names each case of a table test by its `name` field, so that a failure
// says which case it was.
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const {
        return std::string(test.param.name);
    }
};

}  // namespace testsupport

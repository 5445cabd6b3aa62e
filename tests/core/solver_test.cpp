// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
#include "core/fault.h"
#include "core/solver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using ruxamo::calculate;
using ruxamo::fault_kind;
using texts = std::array<std::string, 4>;

// The refusal texts are globals of ruxamo, not arguments of calculate. Each gets a short text of
// its own, so a test can tell which refusal came back. The parameterised fixtures below derive
// from this one, so the texts are set before each of their cases too.
class Calculate : public testing::Test {
protected:
    void SetUp() override {
        ruxamo::msg_too_few = "too few";
        ruxamo::msg_too_many = "too many";
        ruxamo::msg_ttc = "ttc";
    }
    // The strings outlive the fixture object: left filled, they would carry these texts into
    // whatever test runs next in the same process.
    void TearDown() override {
        ruxamo::msg_too_few.clear();
        ruxamo::msg_too_many.clear();
        ruxamo::msg_ttc.clear();
    }
};

// Right-aligns to 16 columns: "100.00" has 6 characters and gets 10 spaces in front. The text must
// not be longer than 16, because the subtraction is unsigned and would wrap to a huge count, which
// std::string refuses by throwing.
std::string pad(const std::string& s) { return std::string(16 - s.size(), ' ') + s; }

// Takes the texts in the order of calculate's arguments. The padding is part of the expected
// value, so a result of the right amount but the wrong width fails as well.
texts results(const char* hta, const char* tva, const char* mtv, const char* ttc) {
    return {pad(hta), pad(tva), pad(mtv), pad(ttc)};
}

// An outcome that holds no string gives the placeholder instead of throwing. It equals none of the
// messages set in SetUp, so a comparison with one of them fails and prints it.
std::string message_of(const ruxamo::outcome& o) {
    const auto* m = std::get_if<std::string>(&o);
    return m ? *m : "(four texts)";
}

struct solve_case {
    const char* name;
    // As typed, in the order of calculate's arguments; an empty string is a field left blank.
    texts in;
    texts out;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// solve_case. Without it a failing case would be printed as raw bytes.
void PrintTo(const solve_case& c, std::ostream* os) { *os << c.name; }

// WithParamInterface rather than TestWithParam: the latter derives from testing::Test itself,
// which Calculate already brings in.
class Solve : public Calculate, public testing::WithParamInterface<solve_case> {};

// The given fields come back formatted too, so all four texts are compared. Sums use the typed
// digits, not the shown ones: 10.004 at 50 % gives 5.002, shown as 5.00, and a total of 15.006,
// shown as 15.01, where adding the shown 10.00 and 5.00 would give 15.00.
TEST_P(Solve, FillsTheTwoMissingValues) {
    const solve_case& c = GetParam();
    const ruxamo::outcome o = calculate(c.in[0], c.in[1], c.in[2], c.in[3]);
    // Must stop the test here: std::get on the next line throws when the outcome holds another
    // alternative.
    ASSERT_TRUE(std::holds_alternative<texts>(o)) << message_of(o);
    EXPECT_EQ(std::get<texts>(o), c.out);
}

// One row per line of the case table, in its order, then the cases that matter.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Solve,
    testing::Values(
        solve_case{"rate_and_ttc", {"", "19.6", "", "119.6"},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"ht_and_rate", {"100", "19.6", "", ""},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"ht_and_ttc", {"100", "", "", "119.6"},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"rate_and_vat", {"", "19.6", "19.6", ""},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"ht_and_vat", {"100", "", "19.6", ""},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"vat_and_ttc", {"", "", "19.6", "119.6"},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"rounds_both_ways", {"", "20", "", "100"},
                   results("83.33", "20.00", "16.67", "100.00")},
        solve_case{"typed_zero_is_not_given", {"100", "0", "", "119.6"},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"negative_zero_is_not_given", {"-0", "19.6", "  ", "119.6"},
                   results("100.00", "19.60", "19.60", "119.60")},
        solve_case{"negative_rate", {"100", "-10", "", ""},
                   results("100.00", "-10.00", "-10.00", "90.00")},
        solve_case{"rate_minus_hundred", {"100", "-100", "", ""},
                   results("100.00", "-100.00", "-100.00", "0.00")},
        solve_case{"negative_vat_below_ttc", {"", "", "-5", "10"},
                   results("15.00", "-33.33", "-5.00", "10.00")},
        solve_case{"ttc_below_ht", {"80", "", "", "60"},
                   results("80.00", "-25.00", "-20.00", "60.00")},
        solve_case{"ttc_equal_ht", {"50", "", "", "50"},
                   results("50.00", "0.00", "0.00", "50.00")},
        solve_case{"typed_digits_all_used", {"10.004", "50", "", ""},
                   results("10.00", "50.00", "5.00", "15.01")},
        solve_case{"leading_spaces_and_exponent", {"   1e2", "+19.6", "", ""},
                   results("100.00", "19.60", "19.60", "119.60")}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct refusal_case {
    const char* name;
    texts in;
    // Spelled out rather than read from the globals, because the parameters are built before any
    // SetUp has filled them.
    std::string message;
};
void PrintTo(const refusal_case& c, std::ostream* os) { *os << c.name; }

class Refuse : public Calculate, public testing::WithParamInterface<refusal_case> {};

// Two values must be given, and a typed zero does not count: "0", "0.00", "-0" and "7" make one,
// hence "too few". With two given, a tax amount equal to the total (20 and 20) is refused like one
// above it (30 and 20).
TEST_P(Refuse, AnswersWithTheMessage) {
    const refusal_case& c = GetParam();
    EXPECT_EQ(message_of(calculate(c.in[0], c.in[1], c.in[2], c.in[3])), c.message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Messages, Refuse,
    testing::Values(
        refusal_case{"none_given", {"", "", "", ""}, "too few"},
        refusal_case{"one_given", {"", "", "", "5"}, "too few"},
        refusal_case{"zeros_are_not_given", {"0", "0.00", "-0", "7"}, "too few"},
        refusal_case{"three_given", {"1", "2", "3", ""}, "too many"},
        refusal_case{"four_given", {"1", "2", "3", "4"}, "too many"},
        refusal_case{"vat_equal_ttc", {"", "", "20", "20"}, "ttc"},
        refusal_case{"vat_above_ttc", {"", "", "30", "20"}, "ttc"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct unreadable_case {
    const char* name;
    texts in;
    // The field counts from 0 and the place from 1: the comma of "19,6" is {0, 3}. Where something
    // is missing, the place is one past the end, so "1.5e" gives {0, 5}.
    ruxamo::unreadable where;
};
void PrintTo(const unreadable_case& c, std::ostream* os) { *os << c.name; }

class Unreadable : public Calculate, public testing::WithParamInterface<unreadable_case> {};

// A malformed field is named, with the place of its first bad character,
// before anything is counted.
TEST_P(Unreadable, NamesTheFieldAndThePlace) {
    const unreadable_case& c = GetParam();
    const ruxamo::outcome o = calculate(c.in[0], c.in[1], c.in[2], c.in[3]);
    // The message printed on failure tells a refusal by its text; the assertion also guards the
    // std::get below.
    ASSERT_TRUE(std::holds_alternative<ruxamo::unreadable>(o)) << message_of(o);
    EXPECT_EQ(std::get<ruxamo::unreadable>(o), c.where);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fields, Unreadable,
    testing::Values(
        unreadable_case{"decimal_comma", {"19,6", "", "", ""}, {0, 3}},
        unreadable_case{"first_malformed_field_wins", {"", "1x", "", "2y"}, {1, 2}},
        unreadable_case{"non_ascii", {"", "", "12\xE2\x82\xAC", "1"}, {2, 3}},
        unreadable_case{"trailing_space", {"", "", "", "19.6 "}, {3, 5}},
        unreadable_case{"incomplete_exponent", {"1.5e", "", "", ""}, {0, 5}},
        unreadable_case{"lone_sign", {"-", "", "", ""}, {0, 2}},
        unreadable_case{"invalid_utf8_byte", {"\xFF", "", "", ""}, {0, 1}},
        unreadable_case{"control_character", {"1\t", "", "", ""}, {0, 2}},
        unreadable_case{"even_with_too_few", {"", "", "", "x"}, {3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Calculate, SecondCalculateWithoutClearingIsTooMany) {
    const auto first = calculate("100", "19.6", "", "");
    // A reference into first, which therefore has to be a named variable that lives until the
    // second call.
    const auto& t = std::get<texts>(first);
    // The four results are all non-zero, so they count as four given values. Their leading spaces
    // must read without complaint, or the answer would be an unreadable field instead.
    EXPECT_EQ(message_of(calculate(t[0], t[1], t[2], t[3])), "too many");
}

// Spaces alone make a blank field, unlike the space after a number in "19.6 ", which is malformed.
TEST_F(Calculate, BlankFieldsAreNotMalformed) {
    EXPECT_EQ(message_of(calculate("", "   ", "", "")), "too few");
}

struct fault_case {
    const char* name;
    texts in;
    fault_kind kind;
};
void PrintTo(const fault_case& c, std::ostream* os) { *os << c.name; }

class Fault : public Calculate, public testing::WithParamInterface<fault_case> {};

// Faults leave calculate as exceptions, not as an outcome. A rate of -100 with a total of 50 would
// divide by 1 - 100/100 = 0. In the sum case each 1e4932 fits an extended, but 2e4932 does not.
TEST_P(Fault, InterruptsWithItsKind) {
    const fault_case& c = GetParam();
    try {
        calculate(c.in[0], c.in[1], c.in[2], c.in[3]);
        // Reached only if calculate returned. An exception of another type passes the handler
        // below and GoogleTest reports it as a failure.
        FAIL() << "no fault";
    } catch (const ruxamo::arith_fault& fault) {
        EXPECT_EQ(fault.kind(), c.kind);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, Fault,
    testing::Values(
        fault_case{"rate_minus_hundred_with_ttc", {"", "-100", "", "50"},
                   fault_kind::division_by_zero},
        fault_case{"overflow_while_reading", {"1e5000", "", "", ""}, fault_kind::overflow},
        fault_case{"read_overflow_beats_malformed", {"19,6", "", "", "1e5000"},
                   fault_kind::overflow},
        fault_case{"overflow_in_product", {"1e4931", "1e4000", "", ""}, fault_kind::overflow},
        fault_case{"overflow_in_quotient", {"1e-4000", "", "", "1e4000"}, fault_kind::overflow},
        fault_case{"overflow_in_sum", {"1e4932", "", "1e4932", ""}, fault_kind::overflow},
        fault_case{"overflow_showing_rate", {"1e-4920", "", "", "1e12"}, fault_kind::overflow}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace

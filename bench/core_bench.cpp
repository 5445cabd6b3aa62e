// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// The core's conversions and one calculation, on the texts a user types, beside
// glibc's strtold and snprintf("%16.2Lf"); the extended type's operations beside
// the x87 unit's own (where long double is its format); and reading a long
// text, to show it stays linear.
#include "core/amount.h"
#include "core/solver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const std::array<const char*, 5> typical_texts = {"19.6", "119.6", "1234.56", "0.005", "   12.5"};
const std::array<long double, 5> typical_values = {19.6L, 119.6L, 1234.56L, 0.005L, 12.5L};

template <class Value, class Read>
std::array<Value, 5> read_all(Read read) {
    std::array<Value, 5> values;
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = read(typical_texts[i]);
    return values;
}

void read_amount_typical(benchmark::State& state) {
    for (auto _ : state)
        for (const char* text : typical_texts) benchmark::DoNotOptimize(ruxamo::read_amount(text));
    state.SetItemsProcessed(state.iterations() * typical_texts.size());
}
BENCHMARK(read_amount_typical);

void strtold_typical(benchmark::State& state) {
    for (auto _ : state)
        for (const char* text : typical_texts)
            benchmark::DoNotOptimize(std::strtold(text, nullptr));
    state.SetItemsProcessed(state.iterations() * typical_texts.size());
}
BENCHMARK(strtold_typical);

void format_amount_typical(benchmark::State& state) {
    const auto values = read_all<ruxamo::extended>(ruxamo::parse_amount);
    for (auto _ : state)
        for (ruxamo::extended value : values)
            benchmark::DoNotOptimize(ruxamo::format_amount(value));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(format_amount_typical);

void snprintf_typical(benchmark::State& state) {
    char text[64];
    for (auto _ : state) {
        for (long double value : typical_values) {
            std::snprintf(text, sizeof text, "%16.2Lf", value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * typical_values.size());
}
BENCHMARK(snprintf_typical);

// One press of "Calculer": HT and rate typed, VAT amount and TTC worked out.
void calculate_one(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ruxamo::calculate("1234.56", "19.6", "", ""));
}
BENCHMARK(calculate_one);

// The same press done with glibc: four reads and four formats.
void strtold_snprintf_one(benchmark::State& state) {
    const std::array<const char*, 4> texts = {"1234.56", "19.6", "", ""};
    char out[4][64];
    for (auto _ : state) {
        long double v[4];
        for (int i = 0; i < 4; ++i) v[i] = std::strtold(texts[i], nullptr);
        v[2] = v[1] * 0.01L * v[0];
        v[3] = v[0] + v[2];
        for (int i = 0; i < 4; ++i) std::snprintf(out[i], sizeof out[i], "%16.2Lf", v[i]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(strtold_snprintf_one);

// One operation on 16 pairs of amounts as the solver meets them (cents, rates,
// zeros, a negative, equal pairs), on the extended type and on the x87 unit;
// "per_op" is the time of one operation.
constexpr std::size_t pair_count = 16;
const std::array<const char*, pair_count> left_texts = {
    "19.6",  "1234.56", "0",   "0.196", "1479.53", "242.97", "-12.5", "100",
    "0.055", "0.2",     "1e6", "99.99", "1234.56", "0.01",   "7",     "5.5"};
const std::array<const char*, pair_count> right_texts = {
    "0", "1479.53", "0", "1",   "242.97", "1479.53", "12.5", "100",
    "1", "0.196",   "3", "100", "0",      "0.01",    "7.5",  "1234.56"};

std::array<ruxamo::extended, pair_count>
operands(const std::array<const char*, pair_count>& texts) {
    std::array<ruxamo::extended, pair_count> values;
    for (std::size_t i = 0; i < pair_count; ++i) values[i] = ruxamo::parse_amount(texts[i]);
    return values;
}

template <class Value, class Operation>
void over_pairs(benchmark::State& state, const std::array<Value, pair_count>& a,
                const std::array<Value, pair_count>& b, Operation operation) {
    std::array<decltype(operation(a[0], b[0])), pair_count> results{};
    for (auto _ : state) {
        // The compiler may not assume the operands, nor drop the results.
        const Value* x = a.data();
        const Value* y = b.data();
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        for (std::size_t i = 0; i < pair_count; ++i) results[i] = operation(x[i], y[i]);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(pair_count),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// Divisors are the right-hand operands without their zeros.
std::array<ruxamo::extended, pair_count> divisors() {
    auto values = operands(right_texts);
    for (auto& v : values)
        if (v == 0) v = 3;
    return values;
}

const auto left_values = operands(left_texts), right_values = operands(right_texts);
const auto divisor_values = divisors();

void extended_less(benchmark::State& state) {
    over_pairs(state, left_values, right_values, [](auto x, auto y) { return x < y; });
}
BENCHMARK(extended_less);
void extended_equal(benchmark::State& state) {
    over_pairs(state, left_values, right_values, [](auto x, auto y) { return x == y; });
}
BENCHMARK(extended_equal);
void extended_add(benchmark::State& state) {
    over_pairs(state, left_values, right_values, [](auto x, auto y) { return x + y; });
}
BENCHMARK(extended_add);
void extended_multiply(benchmark::State& state) {
    over_pairs(state, left_values, right_values, [](auto x, auto y) { return x * y; });
}
BENCHMARK(extended_multiply);
void extended_divide(benchmark::State& state) {
    over_pairs(state, left_values, divisor_values, [](auto x, auto y) { return x / y; });
}
BENCHMARK(extended_divide);

#ifdef RUXAMO_HAVE_X87_LONG_DOUBLE
// The same pairs, bit for bit, on the x87 unit.
std::array<long double, pair_count> on_x87(const std::array<ruxamo::extended, pair_count>& values) {
    std::array<long double, pair_count> out{};
    for (std::size_t i = 0; i < pair_count; ++i) {
        const auto bytes = values[i].to_bytes();
        std::memcpy(&out[i], bytes.data(), bytes.size());
    }
    return out;
}

const auto x87_left = on_x87(left_values), x87_right = on_x87(right_values);
const auto x87_divisors = on_x87(divisor_values);

void x87_less(benchmark::State& state) {
    over_pairs(state, x87_left, x87_right, [](auto x, auto y) { return x < y; });
}
BENCHMARK(x87_less);
void x87_equal(benchmark::State& state) {
    over_pairs(state, x87_left, x87_right, [](auto x, auto y) { return x == y; });
}
BENCHMARK(x87_equal);
void x87_add(benchmark::State& state) {
    over_pairs(state, x87_left, x87_right, [](auto x, auto y) { return x + y; });
}
BENCHMARK(x87_add);
void x87_multiply(benchmark::State& state) {
    over_pairs(state, x87_left, x87_right, [](auto x, auto y) { return x * y; });
}
BENCHMARK(x87_multiply);
void x87_divide(benchmark::State& state) {
    over_pairs(state, x87_left, x87_divisors, [](auto x, auto y) { return x / y; });
}
BENCHMARK(x87_divide);
#endif

// Any long run of non-zero digits overflows the accumulator (an arith_fault)
// within 4933 digits, so the long text is a tiny fraction: "0.000...0005".
std::string long_text(std::size_t length) {
    std::string text = "0." + std::string(length - 3, '0') + "5";
    return text;
}

void read_amount_long(benchmark::State& state) {
    const std::string text = long_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ruxamo::read_amount(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(read_amount_long)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Complexity(benchmark::oN);

void strtold_long(benchmark::State& state) {
    const std::string text = long_text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(strtold_long)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();

#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

// Every table of cases in the tests names its cases by a name field: the
// test's name ends with it, and GoogleTest prints a case as its name.
//
// The unnamed namespace is the including file's own, where its cases are
// declared: GoogleTest finds PrintTo there by argument-dependent lookup, and
// prefers it, as the more constrained, over its own template.
// NOLINTNEXTLINE(cert-dcl59-cpp,google-build-namespaces)
namespace {

template <typename Case>
requires std::convertible_to<decltype(Case::name), std::string>
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace

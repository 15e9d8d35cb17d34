// The high-contrast brick shades as players with each common colour-vision deficiency see them: the ladder
// keeps its lightness order, neighbouring steps stay apart, and every step and the socket stand off the
// field's grounds, and the numbers read on all of them. Deficiencies are simulated in linear RGB with the full-severity
// matrices of Machado, Oliveira and Fernandes (2009); differences are CIE 1976 ΔE in L*a*b* (D65).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "gameplay/bricks/BrickShades.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;

struct Vision {
  const char* name;
  Matrix m;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Rgb Seen(const Vision& v, unsigned hex) {
  const Rgb in = {Linear(((hex >> 16) & 0xff) / 255.0), Linear(((hex >> 8) & 0xff) / 255.0),
                  Linear((hex & 0xff) / 255.0)};
  Rgb out{};
  for (int i = 0; i < 3; ++i) {
    double s = 0;
    for (int j = 0; j < 3; ++j) s += v.m[i][j] * in[j];
    out[i] = std::clamp(s, 0.0, 1.0);
  }
  return out;
}

double Luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

struct Lab {
  double L, a, b;
};

Lab ToLab(const Rgb& c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = Luminance(c);
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Lab& p, const Lab& q) { return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b); }

/// WCAG contrast ratio of two luminances.
double Ratio(double y1, double y2) { return (std::max(y1, y2) + 0.05) / (std::min(y1, y2) + 0.05); }

TEST(BrickShades, LadderKeepsItsLightnessOrderAndStaysApartUnderEachDeficiency) {
  for (const Vision& v : kVisions) {
    SCOPED_TRACE(v.name);
    std::vector<Lab> ladder;
    for (unsigned c : qb::shades::kLadder) ladder.push_back(ToLab(Seen(v, c)));
    for (std::size_t i = 0; i + 1 < ladder.size(); ++i) {
      SCOPED_TRACE("steps " + std::to_string(i) + "/" + std::to_string(i + 1));
      EXPECT_GE(ladder[i + 1].L - ladder[i].L, 4.0);  // stronger reads lighter
      EXPECT_GE(DeltaE(ladder[i], ladder[i + 1]), 15.0);
    }
    const Lab socket = ToLab(Seen(v, qb::shades::kSocket));
    EXPECT_GE(ladder.front().L - socket.L, 20.0);  // a face always lighter than the emptied part
    for (unsigned ground : qb::shades::kFieldGrounds) {
      SCOPED_TRACE(ground);
      const Rgb g = Seen(v, ground);
      for (unsigned c : qb::shades::kLadder) {
        EXPECT_GE(DeltaE(ToLab(Seen(v, c)), ToLab(g)), 30.0);
        EXPECT_GE(Ratio(Luminance(Seen(v, c)), Luminance(g)), 3.0);
      }
      EXPECT_GE(DeltaE(socket, ToLab(g)), 14.0);
      EXPECT_GE(Ratio(Luminance(Seen(v, qb::shades::kNumberOutlineColour)), Luminance(g)), 7.0);
    }
    // The digits on every shade, and their outline around them on the emptied socket.
    for (unsigned c : qb::shades::kLadder)
      EXPECT_GE(Ratio(Luminance(Seen(v, qb::shades::kNumber)), Luminance(Seen(v, c))), 4.5) << c;
    EXPECT_GE(Ratio(Luminance(Seen(v, qb::shades::kNumberOutlineColour)), Luminance(Seen(v, qb::shades::kSocket))),
              4.5);
  }
}

TEST(BrickShades, StepsSplitTheNewestRowsStrengthEvenly) {
  struct Case {
    float hp, top;
    int step;
  };
  const Case cases[] = {
      {1, 1, 4},    {100, 100, 4},  {81, 100, 4},  {80, 100, 3}, {41, 100, 2},
      {20, 100, 0}, {0.5f, 100, 0}, {0, 100, 0},   {-3, 100, 0}, {250, 100, 4},
      {5, 0, 4},    {5, -1, 4},     {NAN, 100, 4}, {5, NAN, 4},  {1, INFINITY, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(qb::shades::LadderStep(c.hp, c.top), c.step) << c.hp << " of " << c.top;
}

}  // namespace

// SPDX-License-Identifier: GPL-2.0-or-later
// The page's events as the game reads them, field by field: whatever the page (or a
// script in it) put in the fields, the game gets a key, a tap at a pixel of the
// screen or none, a file offered, or an event it does not know.
#include "web/page_event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace zorvana::web {
namespace {

// An event's fields as a script might set them.
class Fields : public PageEventFields {
 public:
  Fields(std::map<std::string, std::string> texts, std::map<std::string, double> numbers,
         std::map<std::string, bool> flags = {})
      : texts_(std::move(texts)), numbers_(std::move(numbers)), flags_(std::move(flags)) {}
  std::optional<std::string> text(const char* field) override {
    const auto found = texts_.find(field);
    return found == texts_.end() ? std::nullopt : std::optional(found->second);
  }
  double number(const char* field) override {
    const auto found = numbers_.find(field);
    return found == numbers_.end() ? std::nan("") : found->second;
  }
  bool flag(const char* field) override { return flags_.contains(field) && flags_.at(field); }

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, double> numbers_;
  std::map<std::string, bool> flags_;
};

TEST(PageEvent, AKeyIsItsCodeItsNameAndTheModifiersHeld) {
  Fields fields({{"kind", "key"}, {"code", "F7"}, {"key", "F7"}}, {}, {{"shift", true}});
  const PageEvent event = pageEventFrom(fields);
  EXPECT_EQ(event.kind, PageEventKind::Key);
  EXPECT_EQ(event.code, "F7");
  EXPECT_EQ(event.key, "F7");
  EXPECT_TRUE(event.held.shift);
  EXPECT_FALSE(event.held.ctrl || event.held.alt);

  // A key with no names is a key the game does not know, not a failure.
  Fields bare({{"kind", "key"}}, {});
  const PageEvent nameless = pageEventFrom(bare);
  EXPECT_EQ(nameless.kind, PageEventKind::Key);
  EXPECT_TRUE(nameless.code.empty() && nameless.key.empty());
}

TEST(PageEvent, OnlyAPlainWholeNumberIsAPixelOfATap) {
  const double nan = std::nan("");
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double field;
    int pixel;
  } cases[] = {{0, 0},     {639, 639},         {-1, -1},  {1.5, -1},      {999999, 999999}, {1e6, -1},
               {1e12, -1}, {4294967296.0, -1}, {nan, -1}, {infinity, -1}, {-infinity, -1},  {-0.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(pixelOf(c.field), c.pixel) << c.field;
    Fields tap({{"kind", "tap"}}, {{"x", c.field}, {"y", 7}});
    const PageEvent event = pageEventFrom(tap);
    EXPECT_EQ(event.kind, PageEventKind::Tap);
    EXPECT_EQ(event.x_px, c.pixel) << c.field;
    EXPECT_EQ(event.y_px, 7);
  }
  Fields nowhere({{"kind", "tap"}}, {});
  EXPECT_EQ(pageEventFrom(nowhere).x_px, -1);
}

TEST(PageEvent, ASeriesFileIsItsNameAndSizeAndOtherKindsAreTold) {
  Fields offered({{"kind", "series"}, {"name", "colours.txt"}}, {{"size", 42}});
  const PageEvent series = pageEventFrom(offered);
  EXPECT_EQ(series.kind, PageEventKind::Series);
  EXPECT_EQ(series.fileName, "colours.txt");
  EXPECT_EQ(series.fileSize_bytes, 42);

  // The size as the page gave it, NaN included: the game judges it.
  Fields sizeless({{"kind", "series"}, {"name", "x.txt"}}, {});
  EXPECT_TRUE(std::isnan(pageEventFrom(sizeless).fileSize_bytes));

  for (const auto& [kind, expected] : {std::pair{"again", PageEventKind::Again},
                                       {"Key", PageEventKind::Unknown},
                                       {"", PageEventKind::Unknown},
                                       {"key\t", PageEventKind::Unknown}}) {
    Fields fields({{"kind", kind}}, {});
    EXPECT_EQ(pageEventFrom(fields).kind, expected) << kind;
  }
  Fields kindless({}, {});
  EXPECT_EQ(pageEventFrom(kindless).kind, PageEventKind::Unknown);
}

}  // namespace
}  // namespace zorvana::web

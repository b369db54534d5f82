/*
 * Checks that StreamSink shows one character for each byte and counts columns from 1.
 */
#include "analyser/stream_sink.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvel {
namespace {

TEST(StreamSinkTest, WritesUtf8AndTracksTheColumn) {
  std::ostringstream out;
  StreamSink sink(out);
  EXPECT_EQ(sink.Column(), 1);
  sink.Write("H(z) = \xC4\xC4");
  // Nine bytes lead from column 1 to 10, however long their UTF-8 form.
  EXPECT_EQ(sink.Column(), 10);
  sink.Write("\x80\t");  // what the console cannot show either
  EXPECT_EQ(sink.Column(), 12);
  sink.EndLine();
  EXPECT_EQ(sink.Column(), 1);
  EXPECT_EQ(out.str(), "H(z) = \u2500\u2500??\n");
}

}  // namespace
}  // namespace korvel

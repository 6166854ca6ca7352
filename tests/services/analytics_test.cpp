// The game's analytics events: their names and their two text parameters, through the
// world's analytics service.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/file_analytics.h"
#include "platform/scene/scene.h"
#include "services/analytic_mng.h"
#include "tests/support/temp_folder.h"

namespace {

using game::AnalyticMng;
using game::AnalyticsLogMng;

// The world has to stay the first member: members are initialized in order of declaration, and the
// reference is obtained by registering the recorder in that world. The world's services own the
// recorder.
struct Recording {
  eng::World world;
  eng::RecordingAnalytics& analytics = add(world);
  // The service is registered under its interface, so the result is cast back to the recorder
  // type, which is the type of the object just handed in.
  static eng::RecordingAnalytics& add(eng::World& w) {
    return static_cast<eng::RecordingAnalytics&>(
        w.services().set<eng::Analytics>(std::make_unique<eng::RecordingAnalytics>()));
  }
};

TEST(Analytics, TheGamesEventsCarryTypeAndOther) {
  struct Case {
    const char* type;
    const char* name;
  };
  // The first two share an event name and differ only in their type, so the type has to arrive as
  // a parameter.
  const Case cases[] = {{"Gallery Unlock", "Gallery"},
                        {"Play Gallery", "Gallery"},
                        {"Play DIY", "DIY"},
                        {"HelixTower", "Game"}};
  Recording r;
  std::vector<eng::AnalyticsEvent> expected;
  for (const Case& c : cases) {
    // The event's name is the last argument, not the first. An empty third argument is still sent,
    // as an "Other" parameter with empty text.
    AnalyticMng::Func_Send_Custom_Event(r.world, c.type, "", c.name);
    expected.push_back({c.name, {{"Type", c.type}, {"Other", ""}}});
  }
  AnalyticMng::Func_Send_Custom_Event(r.world, "a b", "x", "Name");
  expected.push_back({"Name", {{"Type", "a b"}, {"Other", "x"}}});
  // With a single text the meaning changes: it becomes the event's name, and no parameters are
  // sent.
  AnalyticMng::Func_Send_Custom_Event(r.world, "Plain");
  expected.push_back({"Plain", {}});
  EXPECT_EQ(r.analytics.events(), expected);
}

// The two calls that must send nothing aren't given a world; the third takes one, and its event
// has fixed values.
TEST(Analytics, TheSecondWrapperSendsOnlyItsLevelUpEvent) {
  Recording r;
  AnalyticsLogMng::Func_LogEvent_String("ignored");
  AnalyticsLogMng::Fun_SetUserProperty();
  EXPECT_TRUE(r.analytics.events().empty());
  AnalyticsLogMng::Func_LogEvent_Multiple(r.world);
  EXPECT_EQ(r.analytics.events(),
            (std::vector<eng::AnalyticsEvent>{
                {"level_up", {{"level", "5"}, {"character", "mrspoon"}, {"hit_accuracy", "3.14"}}}}));
}

TEST(Analytics, NoServiceSendsNothingAndTheFileServiceWritesOneLinePerEvent) {
  eng::World bare;
  AnalyticMng::Func_Send_Custom_Event(bare, "Play DIY", "", "DIY");  // nothing to send to

  test_support::TempFolder dir;
  eng::World world;
  eng::FileAnalyticsSettings settings;
  settings.file = dir / eng::kAnalyticsFileName;
  world.services().set<eng::Analytics>(std::make_unique<eng::FileAnalytics>(settings));
  AnalyticMng::Func_Send_Custom_Event(world, "Gallery Unlock", "", "Gallery");
  AnalyticMng::Func_Send_Custom_Event(world, "Play DIY", "", "DIY");
  // The service is still alive while the file is read, so each event must have reached the file by
  // the time its call returned.
  std::ifstream in(dir / eng::kAnalyticsFileName);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  // Matches only a part of the line, leaving its other fields free. The parameters are expected
  // with "Other" ahead of "Type".
  EXPECT_NE(lines[0].find(R"("name":"Gallery","params":{"Other":"","Type":"Gallery Unlock"})"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("name":"DIY")"), std::string::npos);
}

}  // namespace

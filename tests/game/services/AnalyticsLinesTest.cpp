// The local analytics stand-in writes one JSON line per event and per property change into
// analytics.jsonl in the data folder, with each parameter's kind kept (integer, double, text,
// null) and the event without parameters told apart from an empty list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/Services.h"
#include "engine/testing/TestWorld.h"
#include "game/Constants.h"
#include "game/LOG.h"
#include "game/Manager/UserManager.h"

using namespace game;

namespace {
// Sends events and property changes through the LOG functions into the local analytics service,
// then reads the written file back and compares it line by line. One table holds both the calls
// and the lines they must produce, in order, so a missing, extra or misplaced line fails the
// comparison. The service has to be registered and the profile filled before the first call, since
// the stage event takes its numbers from the profile.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    // A file that cannot be opened gives an empty list, so missing output shows up as a failed
    // comparison.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}
}  // namespace

TEST(AnalyticsLines, OneLinePerCallWithTheKindsKept) {
    engine::testing::TestWorld world;
    // Has to come before the first send, so that every line of the table goes through the service
    // that writes the file.
    engine::Services::Get().Emplace<engine::LocalAnalyticsService>();
    // A reference into the live profile: the two values set here come back as stageNum 3 and
    // playCount 2 in the StageStart line.
    auto& info = UserManager::Instance()->UserInfo();
    info.CurrentPlayStage = 3;
    info.TryPlayCount = 2;

    struct Case {
        // Null where the previous call writes a further line: Initialize produces two, the
        // collection switch and the buildEnv property.
        std::function<void()> send;
        const char* line;
    };
    // Some lines show less obvious rules. An event that does not continue reports payResource
    // "none" whatever the second argument says, and a missing error code is written as null. A
    // float is widened to double before writing, so 0.1f becomes 0.10000000149011612, while 2.0
    // keeps its decimal point and the integer 5 has none.
    const Case cases[] = {
        {[] { LOG::Initialize(); }, R"({"call":"SetAnalyticsCollectionEnabled","enabled":true})"},
        {nullptr, R"({"call":"SetUserProperty","name":"buildEnv","value":"undefined"})"},
        {[] { LOG::SendAgreeTermsOfServiceLog(); }, R"({"call":"LogEvent","name":"AgreeTermsOfService"})"},
        {[] { LOG::SendLog("Empty", std::vector<engine::AnalyticsParameter>{}); }, R"({"call":"LogEvent","name":"Empty","params":{}})"},
        {[] { LOG::SendStageStartLog(); }, R"({"call":"LogEvent","name":"StageStart","params":{"stageNum":3,"playCount":2}})"},
        {[] { LOG::SendStageContinueLog(true, true); },
         R"({"call":"LogEvent","name":"StageContinue","params":{"nextStep":"continue","payResource":"gold"}})"},
        {[] { LOG::SendStageContinueLog(true, false); },
         R"({"call":"LogEvent","name":"StageContinue","params":{"nextStep":"continue","payResource":"ads"}})"},
        {[] { LOG::SendStageContinueLog(false, true); },
         R"({"call":"LogEvent","name":"StageContinue","params":{"nextStep":"failed","payResource":"none"}})"},
        {[] { LOG::SendUpdateAdsState("Stage_Move", "failed", "7"); },
         R"({"call":"LogEvent","name":"AdState","params":{"adName":"Stage_Move","adAction":"failed","errorCode":"7"}})"},
        {[] { LOG::SendUpdateAdsState("Reward_AddHeart", "closed", std::nullopt); },
         R"({"call":"LogEvent","name":"AdState","params":{"adName":"Reward_AddHeart","adAction":"closed","errorCode":null}})"},
        {[] { LOG::SendLog("Kinds", std::vector<engine::AnalyticsParameter>{{"f", 0.1f}, {"d", 2.0}, {"i", 5}}); },
         R"({"call":"LogEvent","name":"Kinds","params":{"f":0.10000000149011612,"d":2.0,"i":5}})"},
        {[] { LOG::SendServiceStateLog(EServiceState::Failed); },
         R"({"call":"LogEvent","name":"ServiceState","params":{"state":"Failed"}})"},
        {[] { LOG::SetUserPropertyForItem(ItemName::ITEM_TIMER, -1); },
         R"({"call":"SetUserProperty","name":"currentTimer","value":"-1"})"},
        {[] {
             LOG::SetUserPropertyForItem(ItemName::REMOVE_ADS, 1);  // no property
             LOG::SetUserPropertyForItem(9999, 1);                  // unknown: nothing, no throw
             // Of the three calls in this case only this one may write, since just one line is
             // expected for all of them.
             LOG::SetUserPropertyForRemoveAd(true);
         },
         R"({"call":"SetUserProperty","name":"HasRemoveAd","value":"HasRemove"})"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Sending and collecting run in table order, so the position of a line in the file is
        // checked along with its text.
        if (c.send) c.send();
        expected.push_back(c.line);
    }
    EXPECT_EQ(Lines(world.DataDir() / "analytics.jsonl"), expected);
}

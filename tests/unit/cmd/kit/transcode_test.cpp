// Converting the platform's records into the display records the commands
// print, from answers as the platform sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/lists.h"
#include "identity/display.h"
#include "identity/identity.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

template <class T>
T read(const std::string& text) {
  T out{};
  auto st = json::decode(text, out);
  EXPECT_TRUE(st) << st.error().message();
  return out;
}

TEST(TranscodeRecords, MemberWithJobProfilesOfTextLevels) {
  auto members = read<std::vector<api::Member>>(
      R"([{"id":"m1","status":0,"roles":["Manager"],"organization_id":"o1",)"
      R"("employee_identifier":null,"manager_member_id":null,"account_id":"a1",)"
      R"("jobs":[{"id":"j1","title":"Engineer","start_date":"2024-01-01",)"
      R"("job_profile":{"id":"p1","job_group":"Eng","role":"Dev","level":"3","grade":"G3"}},)"
      R"({"id":"j2","title":"Lead","start_date":"2025-01-01",)"
      R"("job_profile":{"id":"p2","job_group":"Eng","role":"Lead","level":""}}]}])");
  std::vector<identity::Member> views;
  auto st = transcode(members, views);
  ASSERT_TRUE(st) << st.error().message();
  ASSERT_EQ(views.size(), 1u);
  const auto& m = views[0];
  EXPECT_EQ(m.ID, "m1");
  EXPECT_EQ(m.EmployeeIdentifier, "");
  EXPECT_FALSE(m.JobProfile.has_value());
  EXPECT_EQ(m.Manager, nullptr);
  ASSERT_EQ(m.Jobs.size(), 2u);
  ASSERT_TRUE(m.Jobs[0].JobProfile);
  EXPECT_EQ(m.Jobs[0].JobProfile->Title, "");
  EXPECT_EQ(m.Jobs[0].JobProfile->Level.value, 3);
  EXPECT_FALSE(m.Jobs[1].JobProfile->Level.value.has_value());
  EXPECT_EQ(m.JobTitle(), "Lead");
}

TEST(TranscodeRecords, ObjectiveCollaboratorsKeepTheLinkIDs) {
  auto okr = read<api::OKR>(
      R"({"id":"ok1","organization_id":"o1","cycle_id":"c1","theme_id":null,"statement":"Grow",)"
      R"("confidence":70,"key_results":[{"id":"k1","okr_id":"ok1","title":"Ship","type":1,)"
      R"("start_value":0,"target_value":10,"current_value":4,"unit":"km"}],)"
      R"("collaborators":[{"id":"link1","organization_id":"o1","okr_id":"ok1","member_id":"m7"}]})");
  identity::OKR view;
  auto st = transcode(okr, view);
  ASSERT_TRUE(st) << st.error().message();
  EXPECT_EQ(view.ThemeID, "");
  EXPECT_EQ(view.Confidence, 70);
  ASSERT_EQ(view.KeyResults.size(), 1u);
  EXPECT_EQ(view.KeyResults[0].ProgressLabel(), "4 / 10 km");
  EXPECT_EQ(view.KeyResults[0].StartValue->value, 0);
  ASSERT_EQ(view.Collaborators.size(), 1u);
  EXPECT_EQ(view.Collaborators[0].ID, "link1");
  EXPECT_EQ(view.Collaborators[0].OrganizationID, "o1");
}

TEST(TranscodeRecords, CheckInsFromTheUpdateObject) {
  auto checkIns = read<std::vector<api::CheckIn>>(
      R"([{"id":"ci1","okr_id":"ok1","member_id":"m1","confidence":60,"note":null,)"
      R"("key_result_updates":{"k1":"12.5"}},)"
      R"({"id":"ci2","okr_id":"ok1","member_id":"m2","confidence":50,"key_result_updates":null}])");
  std::vector<identity::OKRCheckIn> views;
  auto st = transcode(checkIns, views);
  ASSERT_TRUE(st) << st.error().message();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].AuthorMemberID, "m1");
  ASSERT_EQ(views[0].KeyResultUpdates.size(), 1u);
  EXPECT_EQ(views[0].KeyResultUpdates[0].KeyResultID, "k1");
  EXPECT_EQ(views[0].KeyResultUpdates[0].Value->value, 12.5);
  EXPECT_TRUE(views[1].KeyResultUpdates.empty());
  EXPECT_EQ(*json::encode(views[1]), R"({"id":"ci2","okr_id":"ok1","author_member_id":"m2",)"
                                     R"("confidence":50})");

  auto bad = read<api::CheckIn>(R"({"id":"ci3","key_result_updates":{"k1":true}})");
  identity::OKRCheckIn view;
  st = transcode(bad, view);
  ASSERT_FALSE(st);
  EXPECT_TRUE(
      st.error().message().starts_with("parsing API data: parsing key_result_updates[k1]: "))
      << st.error().message();
}

TEST(TranscodeRecords, AveragesSentAsTextBecomeNumbers) {
  auto results = read<api::RevieweeResultsSummary>(
      R"({"reviewee_id":"e1","member_id":"m1","peer_review_delivery_rating_avg":"3.25",)"
      R"("peer_review_count":2,"manager_review_delivery_rating_9box":2,)"
      R"("manager_review_behaviour_rating_9box":3})");
  identity::RevieweeResultsSummary view;
  auto st = transcode(results, view);
  ASSERT_TRUE(st) << st.error().message();
  EXPECT_EQ(view.PeerReviewDeliveryRatingAvg, 3.25);
  EXPECT_FALSE(view.PeerReviewBehaviourRatingAvg.has_value());
  EXPECT_EQ(view.NineBoxLabel(), "Team Player");
}

}  // namespace
}  // namespace kt::cmd

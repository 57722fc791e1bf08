/*
 * Tests the identity display records: their JSON layout, their lenient readers and the getters
 * that turn fields into display text. Each record is decoded from a text with every key set,
 * encoded back and compared, then a default record is encoded to show which keys are kept when
 * empty. The check-in and chart readers are fed lists, objects, nulls and values of the wrong
 * kind. ProgressPercent is traced over a table of counts, including overflowing ones. Each test
 * builds its own records, so no state is shared between tests.
 */
#include "identity/display.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kt::identity {
namespace {

// Reads full (every key set, written in the record's order) and writes it
// back: the text must come out unchanged. An empty record writes only the keys
// that are never left out.
template <class T>
void expectLayout(const char* name, const std::string& full, const std::string& empty) {
  // The record starts value-initialized, so after decoding only keys named in the text hold
  // values. ASSERT stops the helper on a failed decode, so the encode checks never run on a
  // half-read record.
  T record{};
  auto st = json::decode(full, record);
  // The streamed message is only evaluated when the assertion fails, so error() is read only when
  // decode returned an error.
  ASSERT_TRUE(st) << name << ": " << st.error().message();
  auto written = json::encode(record);
  ASSERT_TRUE(written) << name;
  EXPECT_EQ(*written, full) << name;
  // A fresh T is encoded rather than the decoded record, so the empty form reflects an untouched
  // value.
  auto blank = json::encode(T{});
  ASSERT_TRUE(blank) << name;
  EXPECT_EQ(*blank, empty) << name;
}

TEST(DisplayRecords, KeyOrderAndOmission) {
  // The empty form keeps id, organization_id and domain, while status and the three timestamps are
  // dropped.
  expectLayout<Domain>(
      "Domain",
      R"({"id":"d1","organization_id":"o1","domain":"acme.test","status":"verified",)"
      R"("verified_at":"t1","inserted_at":"t2","updated_at":"t3"})",
      R"({"id":"","organization_id":"","domain":""})");
  // An empty roles list is written as null, not [], while both emails are dropped when empty.
  expectLayout<Invitation>(
      "Invitation",
      R"({"id":"i1","email":"a@b","recipient_email":"c@d","roles":["manager"],"status":"sent"})",
      R"({"id":"","roles":null,"status":""})");
  expectLayout<Competency>("Competency", R"({"id":"c1","name":"Focus"})", R"({"id":"","name":""})");
  // The nested competency object appears only when it is set, so the empty form has only the two
  // ids.
  expectLayout<AnswerCompetency>(
      "AnswerCompetency",
      R"({"id":"a1","competency_id":"c1","competency":{"id":"c1","name":"Focus"}})",
      R"({"id":"","competency_id":""})");
  // The same answer text is embedded in Review below, so the nested layout is checked both alone
  // and inside its parent.
  const std::string answer =
      R"({"id":"an1","review_id":"r1","accomplishments":"a","opportunities":"o",)"
      R"("strengths":"s","delivery_rating":3,"behaviour_rating":2,"performance_rating":4,)"
      R"("strength_competencies":[{"id":"a1","competency_id":"c1"}],)"
      R"("growth_competencies":[{"id":"a2","competency_id":"c2"}],)"
      R"("inserted_at":"t1","updated_at":"t2"})";
  expectLayout<ReviewAnswer>("ReviewAnswer", answer, R"({"id":"","review_id":""})");
  // review_type and status are numbers that stay in the empty form as 0; the timestamps, answer
  // and reviewee are dropped.
  expectLayout<Review>(
      "Review",
      R"({"id":"r1","reviewee_id":"e1","reviewer_member_id":"m1","review_type":10,"status":20,)"
      R"("inserted_at":"t1","updated_at":"t2","answer":)" +
          answer + R"(,"reviewee":{"id":"e1","member_id":"m2","review_cycle_id":"rc1"}})",
      R"({"id":"","reviewee_id":"","reviewer_member_id":"","review_type":0,"status":0})");
  // Here an empty reviews list is dropped entirely, unlike Invitation roles, which are written as
  // null.
  expectLayout<Reviewee>(
      "Reviewee",
      R"({"id":"e1","member_id":"m2","review_cycle_id":"rc1","inserted_at":"t1",)"
      R"("updated_at":"t2","reviews":[{"id":"r1","reviewee_id":"e1","reviewer_member_id":"m1",)"
      R"("review_type":10,"status":20}]})",
      R"({"id":"","member_id":"","review_cycle_id":""})");
  // The cycle keys are shared with ReviewCycleSummary, whose text must begin with the same keys in
  // the same order.
  const std::string cycleKeys =
      R"("id":"rc1","organization_id":"o1","review_cycle_type":10,)"
      R"("review_period_start_date":"a","review_period_end_date":"b","due_date_launch":"c",)"
      R"("due_date_individual_reviews":"d","due_date_manager_reviews":"e",)"
      R"("due_date_calibration":"f","due_date_sharing":"g","due_date_signing":"h",)"
      R"("add_peer_reviews_same_manager":true,"add_upward_reviews":true,"status":20,)"
      R"("inserted_at":"t1","updated_at":"t2")";
  // due_date_calibration and the timestamps are missing from the empty form, while every other due
  // date is kept as an empty string.
  const std::string emptyCycleKeys =
      R"("id":"","organization_id":"","review_cycle_type":0,"review_period_start_date":"",)"
      R"("review_period_end_date":"","due_date_launch":"","due_date_individual_reviews":"",)"
      R"("due_date_manager_reviews":"","due_date_sharing":"","due_date_signing":"",)"
      R"("add_peer_reviews_same_manager":false,"add_upward_reviews":false,"status":0)";
  expectLayout<ReviewCycle>("ReviewCycle", "{" + cycleKeys + "}", "{" + emptyCycleKeys + "}");
  // Each count has a distinct value from 1 to 14, so two swapped fields would change the written
  // text.
  const std::string countKeys =
      R"("reviewee_count":1,"total_reviews":2,"self_reviews":3,"peer_reviews":4,)"
      R"("upward_reviews":5,"manager_reviews":6,"reviews_created":7,"reviews_started":8,)"
      R"("reviews_ready":9,"reviews_shared":10,"reviews_signed":11,"reviews_declined":12,)"
      R"("reviews_cancelled":13,"reviews_with_answers":14)";
  std::string ratingCounts, emptyRatingCounts;
  // The loops build 15 keys in the order performance, delivery, behaviour, each with ratings 1 to
  // 5 and a value equal to the rating, e.g. "delivery_rating_3_count":3. Every piece starts with a
  // comma so it can follow the previous key directly.
  for (const char* kind : {"performance", "delivery", "behaviour"}) {
    for (int i = 1; i <= 5; ++i) {
      ratingCounts += fmt::format(R"(,"{}_rating_{}_count":{})", kind, i, i);
      emptyRatingCounts += fmt::format(R"(,"{}_rating_{}_count":0)", kind, i);
    }
  }
  const std::string emptyCounts =
      R"("reviewee_count":0,"total_reviews":0,"self_reviews":0,"peer_reviews":0,)"
      R"("upward_reviews":0,"manager_reviews":0,"reviews_created":0,"reviews_started":0,)"
      R"("reviews_ready":0,"reviews_shared":0,"reviews_signed":0,"reviews_declined":0,)"
      R"("reviews_cancelled":0,"reviews_with_answers":0)";
  // The averages are dropped when empty, but the counts are kept as 0. An average of 2 round-trips
  // without a decimal point, and 3.5 and 4.25 keep their digits.
  expectLayout<ReviewCycleSummary>(
      "ReviewCycleSummary",
      "{" + cycleKeys + "," + countKeys +
          R"(,"avg_performance_rating":3.5,"avg_delivery_rating":2,"avg_behaviour_rating":4.25)" +
          ratingCounts + "}",
      "{" + emptyCycleKeys + "," + emptyCounts + emptyRatingCounts + "}");
  // In the empty form only the three ids, the full name and the two review counts remain; names,
  // job fields, statuses and ratings are dropped.
  expectLayout<RevieweeResultsSummary>(
      "RevieweeResultsSummary",
      R"({"reviewee_id":"e1","member_id":"m1","review_cycle_id":"rc1","member_full_name":"Ada L",)"
      R"("member_preferred_name":"Ada","current_job_title":"Eng","current_job_grade":"G5",)"
      R"("organization_unit_name":"Research","manager_member_id":"m0","manager_member_full_name":"Bo",)"
      R"("manager_review_status":50,"manager_review_delivery_rating":3,)"
      R"("manager_review_behaviour_rating":4,"manager_review_performance_rating":5,)"
      R"("manager_review_delivery_rating_9box":2,"manager_review_behaviour_rating_9box":3,)"
      R"("self_review_status":30,"self_review_delivery_rating":1,)"
      R"("self_review_behaviour_rating":2,"self_review_performance_rating":3,)"
      R"("peer_review_count":2,"peer_review_delivery_rating_avg":3.5,)"
      R"("peer_review_behaviour_rating_avg":4,"upward_review_count":1,)"
      R"("upward_review_delivery_rating_avg":2.5,"upward_review_behaviour_rating_avg":1})",
      R"({"reviewee_id":"","member_id":"","review_cycle_id":"","member_full_name":"",)"
      R"("peer_review_count":0,"upward_review_count":0})");
  // Title and status are dropped when empty, but start_date and end_date are kept as empty
  // strings.
  expectLayout<OKRCycle>(
      "OKRCycle",
      R"({"id":"c1","organization_id":"o1","title":"Q1","start_date":"a","end_date":"b",)"
      R"("status":1,"inserted_at":"t1","updated_at":"t2"})",
      R"({"id":"","organization_id":"","start_date":"","end_date":""})");
  expectLayout<OKRTheme>(
      "OKRTheme",
      R"({"id":"t1","cycle_id":"c1","organization_id":"o1","title":"Grow","description":"d",)"
      R"("position":2,"status":1,"inserted_at":"t1","updated_at":"t2"})",
      R"({"id":"","cycle_id":"","organization_id":"","title":""})");
  // target_value and start_value are written as 10 and 1 without decimals, so whole numbers in
  // these fields round-trip as integers.
  const std::string keyResult =
      R"({"id":"k1","okr_id":"ok1","title":"Ship","result_type":"number","target_value":10,)"
      R"("current_value":2.5,"start_value":1,"unit":"km","status":1,"inserted_at":"t1",)"
      R"("updated_at":"t2"})";
  expectLayout<KeyResult>("KeyResult", keyResult, R"({"id":"","okr_id":"","title":""})");
  // The collaborator's zero-valued organization object and null roles are spelled out so the text
  // round-trips: a set but empty organization is written with all three of its keys.
  expectLayout<OKR>(
      "OKR",
      R"({"id":"ok1","cycle_id":"c1","theme_id":"t1","organization_id":"o1","statement":"S",)"
      R"("owner_member_id":"m1","confidence":70,"status":1,"key_results":[)" +
          keyResult +
          R"(],"collaborators":[{"id":"l1","status":0,"roles":null,"organization_id":"o1",)"
          R"("organization":{"id":"","name":"","purpose":0}}],"inserted_at":"t1",)"
          R"("updated_at":"t2"})",
      R"({"id":"","cycle_id":"","organization_id":"","statement":""})");
  expectLayout<KeyResultUpdate>("KeyResultUpdate",
                                R"({"key_result_id":"k1","value":12.5,"note":"n"})",
                                R"({"key_result_id":""})");
  // An empty key_result_updates list is dropped, so the empty form has only the two ids.
  expectLayout<OKRCheckIn>(
      "OKRCheckIn",
      R"({"id":"ci1","okr_id":"ok1","author_member_id":"m1","confidence":60,"note":"n",)"
      R"("status":1,"key_result_updates":[{"key_result_id":"k1","value":3}],)"
      R"("inserted_at":"t1","updated_at":"t2"})",
      R"({"id":"","okr_id":""})");
  expectLayout<TaskBoard>("TaskBoard",
                          R"({"id":"b1","organization_id":"o1","member_id":"m1","title":"Board",)"
                          R"("inserted_at":"t1","updated_at":"t2"})",
                          R"({"id":"","organization_id":"","member_id":"","title":""})");
  // scheduled_priority and status stay as 0 in the empty form, while description and the dates are
  // dropped.
  expectLayout<Task>(
      "Task",
      R"({"id":"t1","board_id":"b1","title":"Do","description":"d","scheduled_priority":10,)"
      R"("status":1,"due_date":"2026-01-01","inserted_at":"t1","updated_at":"t2"})",
      R"({"id":"","board_id":"","title":"","scheduled_priority":0,"status":0})");
  // The meta text is embedded in AccomplishmentEntry below. Its two string lists are dropped when
  // empty, since the empty form has only the ids.
  const std::string meta =
      R"({"id":"em1","entry_id":"e1","entry_quality":4,"entry_sentiment":"pos",)"
      R"("entry_intent":"i","entry_word_count":120,"work_type":"w1","work_role":"w2",)"
      R"("work_novelty":"w3","work_complexity":"w4","work_impact":"w5",)"
      R"("character_traits":["calm"],"competency_matches":["focus"],)"
      R"("job_title_alignment":"high"})";
  expectLayout<EntryMeta>("EntryMeta", meta, R"({"id":"","entry_id":""})");
  expectLayout<AccomplishmentEntry>(
      "AccomplishmentEntry",
      R"({"id":"e1","organization_id":"o1","member_id":"m1","title":"T","content":"C",)"
      R"("category":"cat","entry_date":"2026-01-01","inserted_at":"t1","updated_at":"t2",)"
      R"("meta":)" +
          meta + "}",
      R"({"id":"","organization_id":"","member_id":"","content":""})");
  // The series values are lists of numbers under free keys. When empty, labels and series are
  // written as null and totals is dropped.
  expectLayout<InsightsChartData>(
      "InsightsChartData",
      R"({"labels":["Jan","Feb"],"series":{"a":[1,2.5],"b":[0,3]},"totals":{"a":3.5,"b":3}})",
      R"({"labels":null,"series":null})");
  // All four analysis strings are written even when empty.
  expectLayout<InsightsAIAnalysis>(
      "InsightsAIAnalysis",
      R"({"accomplishments":"a","impact":"i","strengths":"s","demonstrated_growth":"g"})",
      R"({"accomplishments":"","impact":"","strengths":"","demonstrated_growth":""})");
  // is_open is kept as false in the empty form; every other field except the two ids is dropped.
  expectLayout<EngagementSurvey>(
      "EngagementSurvey",
      R"({"id":"s1","organization_id":"o1","open_date":"a","close_date":"b","is_open":true,)"
      R"("title":"Pulse","status":"open","start_date":"c","end_date":"d","response_count":3,)"
      R"("member_count":9,"inserted_at":"t1","updated_at":"t2"})",
      R"({"id":"","organization_id":"","is_open":false})");
}

TEST(DisplayRecords, ChartSeriesMustBeNumbers) {
  InsightsChartData chart;
  // A null inside a series list is read as 0, so [1,null,2] becomes {1,0,2}.
  EXPECT_TRUE(json::decode(R"({"labels":["a"],"series":{"x":[1,null,2]}})", chart));
  EXPECT_EQ(chart.Series->at("x"), (std::vector<double>{1, 0, 2}));
  InsightsChartData bad;
  // A string in place of the list, or a string element inside it, fails the whole decode, so
  // series takes only numbers and null.
  EXPECT_FALSE(json::decode(R"({"series":{"x":"1,2"}})", bad));
  EXPECT_FALSE(json::decode(R"({"series":{"x":["1"]}})", bad));
}

TEST(OKRCheckInReader, UpdatesAsListObjectOrNull) {
  OKRCheckIn c;
  // member_id is accepted as the author when author_member_id is absent, and a value given as the
  // string "2" is parsed as a number.
  ASSERT_TRUE(json::decode(
      R"({"id":"ci1","okr_id":"ok1","member_id":"m9","key_result_updates":)"
      R"([{"key_result_id":"b","value":"2","note":"second"},{"key_result_id":"a","value":1}]})",
      c));
  EXPECT_EQ(c.AuthorMemberID, "m9");
  ASSERT_EQ(c.KeyResultUpdates.size(), 2u);
  // List order is kept: "b" stays first even though "a" would sort ahead of it.
  EXPECT_EQ(c.KeyResultUpdates[0].KeyResultID, "b");
  EXPECT_EQ(c.KeyResultUpdates[0].Value->value, 2);
  EXPECT_EQ(c.KeyResultUpdates[0].Note, "second");
  EXPECT_EQ(c.KeyResultUpdates[1].KeyResultID, "a");

  OKRCheckIn o;
  // When both author_member_id and member_id are given, author_member_id wins, as checked below.
  ASSERT_TRUE(json::decode(R"({"author_member_id":"m1","member_id":"m9","confidence":80,)"
                           R"("key_result_updates":{"k1":"12.5","k2":3,"k3":null}})",
                           o));
  EXPECT_EQ(o.AuthorMemberID, "m1");
  EXPECT_EQ(o.Confidence, 80);
  // The object form is collected into a set, because the test does not fix the order in which its
  // entries become list items. A null value still yields a set Value holding 0, and the note stays
  // empty.
  std::set<std::pair<std::string, double>> got;
  for (const auto& u : o.KeyResultUpdates) {
    EXPECT_EQ(u.Note, "");
    ASSERT_TRUE(u.Value);
    got.insert({u.KeyResultID, u.Value->value});
  }
  EXPECT_EQ(got, (std::set<std::pair<std::string, double>>{{"k1", 12.5}, {"k2", 3}, {"k3", 0}}));
  // Written back as a list; member_id is never written.
  auto written = *json::encode(o);
  // The search includes the value m9 because author_member_id itself contains the text
  // member_id":"m1.
  EXPECT_EQ(written.find("member_id\":\"m9"), std::string::npos);
  EXPECT_NE(written.find(R"("key_result_updates":[{"key_result_id":)"), std::string::npos);

  for (const char* none : {R"({"key_result_updates":null})", R"({})"}) {
    OKRCheckIn n;
    // The entry put in beforehand shows that a null or missing key clears the list rather than
    // leaving old entries in place.
    n.KeyResultUpdates.push_back({});
    ASSERT_TRUE(json::decode(none, n)) << none;
    EXPECT_TRUE(n.KeyResultUpdates.empty()) << none;
  }
}

TEST(OKRCheckInReader, Failures) {
  OKRCheckIn c;
  // A bool under an object key fails, and the error message names the entry as
  // key_result_updates[k1].
  auto st = json::decode(R"({"key_result_updates":{"k1":true}})", c);
  ASSERT_FALSE(st);
  EXPECT_TRUE(st.error().message().starts_with("parsing key_result_updates[k1]: "))
      << st.error().message();

  // A string that is not a number fails with "cannot parse" after the same entry prefix.
  st = json::decode(R"({"key_result_updates":{"k1":"lots"}})", c);
  ASSERT_FALSE(st);
  EXPECT_TRUE(st.error().message().starts_with("parsing key_result_updates[k1]: cannot parse"))
      << st.error().message();

  // A plain string for the whole field fails with the field name and no bracketed key.
  st = json::decode(R"({"key_result_updates":"k1=3"})", c);
  ASSERT_FALSE(st);
  EXPECT_TRUE(st.error().message().starts_with("parsing key_result_updates: "))
      << st.error().message();

  // A key of the wrong kind fails like any record.
  st = json::decode(R"({"confidence":"high"})", c);
  EXPECT_FALSE(st);
}

// The percentage is the quotient as computed, truncated toward zero, also when
// the counts do not add up; only what an integer cannot hold is held at its
// limits.
TEST(ReviewCycleSummaryProgress, TruncatedQuotientOfCompletedAndTotal) {
  // The table shows how results are derived. For 1+1+1 of 4, the 3 completed reviews give 3*100/4
  // = 75. A total of 0 gives 0 even with 5 completed. For 2^62 of 1, the true result 100*2^62
  // exceeds int64 and is held at kMax. kMin of -1 gives +100*2^63, which is also held at kMax. For
  // 2^62 of kMax, the quotient is just over one half, so 50.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t ready, shared, signed_, total, percent;
  } cases[] = {
      {0, 0, 0, 0, 0},          {5, 0, 0, 0, 0},
      {1, 1, 1, 4, 75},         {29, 0, 0, 100, 28},  // 0.29 * 100 is just under 29
      {57, 0, 0, 100, 56},      {1, 0, 0, 3, 33},
      {1, 0, 0, 200, 0},        {150, 0, 0, 100, 150},
      {500, 0, 0, 100, 500},    {1, 0, 0, -4, -25},
      {-1, 0, 0, 3, -33},  // truncated toward zero, not down
      {2, 0, 0, -4, -50},       {std::int64_t{1} << 62, 0, 0, 1, kMax},
      {kMax, kMax, 0, 1, kMax}, {kMin, 0, 0, 1, kMin},
      {kMin, 0, 0, -1, kMax},   {std::int64_t{1} << 62, 0, 0, kMax, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}+{}+{} of {}", c.ready, c.shared, c.signed_, c.total));
    ReviewCycleSummary s;
    s.ReviewsReady = c.ready;
    s.ReviewsShared = c.shared;
    s.ReviewsSigned = c.signed_;
    s.TotalReviews = c.total;
    // The ready, shared and signed counts are summed as in CompletedCount, which saturates, so
    // kMax+kMax of 1 also gives kMax.
    EXPECT_EQ(s.ProgressPercent(), c.percent);
  }
}

TEST(DisplayRecords, Getters) {
  // An empty status is shown as "-".
  EXPECT_EQ(Domain{}.StatusOrDash(), "-");

  Invitation inv;
  inv.RecipientEmail = "r@x";
  // Normalize copies RecipientEmail into an empty Email; the second call shows that an Email
  // already set is left alone.
  inv.Normalize();
  EXPECT_EQ(inv.Email, "r@x");
  inv.Email = "keep@x";
  inv.Normalize();
  EXPECT_EQ(inv.Email, "keep@x");

  AnswerCompetency ac;
  ac.CompetencyID = "c1";
  // CompetencyName falls back to CompetencyID both when no competency is attached and when its
  // name is empty.
  EXPECT_EQ(ac.CompetencyName(), "c1");
  ac.Competency = Competency{"c1", ""};
  EXPECT_EQ(ac.CompetencyName(), "c1");
  ac.Competency->Name = "Focus";
  EXPECT_EQ(ac.CompetencyName(), "Focus");

  ReviewCycleSummary s;
  s.ReviewsReady = 1;
  s.ReviewsShared = 1;
  s.ReviewsSigned = 1;
  EXPECT_EQ(s.CompletedCount(), 3);
  // The sum is held at int64 max instead of wrapping to a negative number.
  s.ReviewsReady = s.ReviewsShared = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(s.CompletedCount(), std::numeric_limits<std::int64_t>::max());

  RevieweeResultsSummary r;
  // DisplayName prefers the preferred name, then the full name, then "-".
  EXPECT_EQ(r.DisplayName(), "-");
  r.MemberFullName = "Ada Lovelace";
  EXPECT_EQ(r.DisplayName(), "Ada Lovelace");
  r.MemberPreferredName = "Ada";
  EXPECT_EQ(r.DisplayName(), "Ada");
  EXPECT_EQ(r.NineBoxLabel(), "-");
  // NineBoxLabel stays "-" until both 9box ratings are set; delivery 1 with behaviour 3 gives
  // "High Potential".
  r.ManagerReviewBehaviourRating9box = 3;
  EXPECT_EQ(r.NineBoxLabel(), "-");
  r.ManagerReviewDeliveryRating9box = 1;
  EXPECT_EQ(r.NineBoxLabel(), "High Potential");

  OKRCycle cy;
  cy.StartDate = "2025-01-01";
  cy.EndDate = "2025-03-31";
  // Without a title, the start and end dates become a month-year range joined by an en dash; a
  // title replaces that range, and the default status reads "Active".
  EXPECT_EQ(cy.DisplayTitle(), "Jan 2025 \u2013 Mar 2025");
  cy.Title = "Q1";
  EXPECT_EQ(cy.DisplayTitle(), "Q1");
  EXPECT_EQ(cy.StatusLabel(), "Active");

  KeyResult kr;
  // With no values set the label is "-". Below, 3.5 shows as "4", so the current value is rounded
  // rather than truncated, and the unit is appended after the target.
  EXPECT_EQ(kr.ProgressLabel(), "-");
  kr.CurrentValue = StringFloat{3.5};
  kr.TargetValue = StringFloat{10};
  kr.Unit = "km";
  EXPECT_EQ(kr.ProgressLabel(), "4 / 10 km");

  Task t;
  EXPECT_EQ(t.TitleOrDash(), "-");
  // Default priority 0 reads "None" and default status 0 reads "Open".
  EXPECT_EQ(t.PriorityLabel(), "None");
  EXPECT_EQ(t.StatusLabel(), "Open");

  AccomplishmentEntry e;
  // With no Meta, the entry is "pending" and every label is "-".
  EXPECT_EQ(e.EnrichmentStatus(), "pending");
  EXPECT_EQ(e.QualityLabel(), "-");
  EXPECT_EQ(e.TitleOrDash(), "-");
  EXPECT_EQ(e.CategoryOrDash(), "-");
  EXPECT_EQ(e.EntryDateOrDash(), "-");
  e.Meta = EntryMeta{};
  // Meta being present is not enough: enrichment depends on EntryQuality being set, and an unset
  // word count still reads "-".
  EXPECT_EQ(e.EnrichmentStatus(), "pending");
  EXPECT_EQ(e.QualityLabel(), "-");
  EXPECT_EQ(e.Meta->WordCountLabel(), "-");
  e.Meta->EntryQuality = 0;
  EXPECT_EQ(e.EnrichmentStatus(), "enriched");
  // Quality 0 counts as set, so it is labelled "0 (Poor)" rather than "-".
  EXPECT_EQ(e.QualityLabel(), "0 (Poor)");

  EngagementSurvey sv;
  EXPECT_EQ(sv.StatusOrDash(), "-");
  EXPECT_EQ(sv.StartDateOrDash(), "-");
  EXPECT_EQ(sv.EndDateOrDash(), "-");
  EXPECT_EQ(sv.TitleOrDash(), "-");
  sv.OpenDate = "2026-01-01";
  // With no Status, the label comes from IsOpen once OpenDate is set, and StartDateOrDash falls
  // back to OpenDate.
  EXPECT_EQ(sv.StatusOrDash(), "closed");
  EXPECT_EQ(sv.StartDateOrDash(), "2026-01-01");
  sv.IsOpen = true;
  EXPECT_EQ(sv.StatusOrDash(), "open");
  sv.CloseDate = "2026-02-01";
  sv.EndDate = "2026-03-01";
  // EndDate wins over CloseDate, and an explicit Status wins over the IsOpen flag.
  EXPECT_EQ(sv.EndDateOrDash(), "2026-03-01");
  sv.Status = "draft";
  EXPECT_EQ(sv.StatusOrDash(), "draft");
}

}  // namespace
}  // namespace kt::identity

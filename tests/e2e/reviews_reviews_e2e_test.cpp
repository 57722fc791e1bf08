// The review commands as a user meets them: the review lists and the review
// detail, answers, the personal views and the review tasks; the real kt
// binary against the fake platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reviews_fixture.h"
#include "support/golden.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kMembers[] = R"({"data":[
  {"id":"m-boss","status":0,"account_id":"a0",
   "account":{"id":"a0","email":"bea@example.com","full_name":"Bea Boss"}},
  {"id":"m1","status":0,"account_id":"a1",
   "account":{"id":"a1","email":"pat@example.com","full_name":"Pat\u001b]0;pwn\u0007 Example"}},
  {"id":"m2","status":0,"account_id":"a2","account":{"id":"a2","email":"","full_name":"-"}}]})";

// ---- list-reviews ----------------------------------------------------------------

constexpr char kCycleReviews[] = R"({"data":[
  {"id":"r1","organization_id":"org-1","reviewee_id":"rv1","reviewer_member_id":"m-boss",
   "review_type":40,"status":30,"sharing_preference":1,
   "reviewee":{"id":"rv1","member_id":"m1","review_cycle_id":"c1"}},
  {"id":"r2","reviewee_id":"rv2","reviewer_member_id":"m2","review_type":10,"status":10},
  {"id":"r3","reviewee_id":"rv3","reviewer_member_id":"m2","review_type":99,"status":77,
   "reviewee":{"id":"rv3","member_id":""}}]})";

// The leading minus in "--sort -inserted_at" becomes order direction "desc"; a bare field name
// gives "asc", as the reporting-line test shows. Each list request asks for page 1 with 100 rows,
// and this command adds include_reviewee so that the reviewee object comes back with each review.
TEST_F(ReviewsTest, ListReviewsShowsEveryReviewOfTheCycle) {
  answer("list-reviews-for-review-cycle", kCycleReviews);
  const auto r = run({"list-reviews", "c1", "--sort", "-inserted_at"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The reviewee column prefers reviewee.member_id and falls back to reviewee_id: r2 has no
  // reviewee object and r3 has an empty member_id, so both show their reviewee IDs. Codes with no
  // label, 99 and 77 here, print as "Unknown (n)".
  EXPECT_THAT(bodies("list-reviews-for-review-cycle"),
              ElementsAre(R"({"order_by":["inserted_at"],"order_directions":["desc"],"page":1,)"
                          R"("page_size":100,"review_cycle_id":"c1","include_reviewee":true})"));
  // The reviewee column shows the reviewed member when the review carries it.
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "TYPE", "STATUS", "REVIEWER", "REVIEWEE"},
                                  {{"r1", "Manager", "Ready", "m-boss", "m1"},
                                   {"r2", "Self", "Not Started", "m2", "rv2"},
                                   {"r3", "Unknown (99)", "Unknown (77)", "m2", "rv3"}}) +
                       "  3 review(s)\n\n");

  // JSON is the display record: no organization or sharing preference.
  const auto js = run({"list-reviews", "c1", "--output", "json", "--match", "m-boss"});
  // In JSON the codes stay numeric instead of labels, and the nested reviewee object is kept.
  // "--match m-boss" leaves only r1, the one review with that reviewer.
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"([
  {
    "id": "r1",
    "reviewee_id": "rv1",
    "reviewer_member_id": "m-boss",
    "review_type": 40,
    "status": 30,
    "reviewee": {
      "id": "rv1",
      "member_id": "m1",
      "review_cycle_id": "c1"
    }
  }
]
)");
  // A match that leaves no rows prints the warning on stdout instead of an empty table.
  EXPECT_EQ(run({"list-reviews", "c1", "--match", "nobody"}).out, "  \u26a0 No reviews found.\n");
}

// m1 is the member of two reviewees, r7 and r9. The filter cases below expect only r7, the first
// one listed for that member in the cycle.
constexpr char kReviewees[] = R"({"data":[
  {"id":"r7","member_id":"m1","review_cycle_id":"c1"},
  {"id":"r8","member_id":"m2","review_cycle_id":"c1"},
  {"id":"r9","member_id":"m1","review_cycle_id":"c1"}]})";

// Each case gives a reviewee member in another spelling, and each must reach the platform as a
// reviewee_id filter on r7 or r8, found through list-reviewees. Any other filter keeps its place
// before that filter and sends its value as a string ("40"). "=" and ":==" are both accepted as
// equality. " m1 " is trimmed, so it agrees with --reviewee-member-id m1 and does not conflict.
TEST_F(ReviewsTest, ListReviewsOfOneMemberAsksForItsReviewee) {
  answer("list-reviewees", kReviewees);
  answer("list-reviews-for-review-cycle", R"({"data":[]})");
  const std::string reviewee7 = R"({"field":"reviewee_id","op":"==","value":"r7"})";
  struct Case {
    std::vector<std::string> flags;
    std::string filters;  // the filters sent
  } cases[] = {
      {{"--filter", "review_type=40", "--filter", "reviewee_member_id=m1"},
       R"({"field":"review_type","op":"==","value":"40"},)" + reviewee7},
      {{"--filter", "reviewee_member_id:==m1"}, reviewee7},
      {{"--reviewee-member-id", "m1", "--member-id", " m1 "}, reviewee7},
      {{"--member-id", "m2"}, R"({"field":"reviewee_id","op":"==","value":"r8"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    std::vector<std::string> args = {"list-reviews", "--cycle", "c1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Request bodies pile up across the loop, so only the last one belongs to this case. The
    // reviewee lookup sends the cycle alone, with no filters.
    EXPECT_EQ(bodies("list-reviewees").back(),
              R"({"page":1,"page_size":100,"review_cycle_id":"c1"})");
    EXPECT_EQ(bodies("list-reviews-for-review-cycle").back(),
              R"({"filters":[)" + c.filters +
                  R"(],"page":1,"page_size":100,"review_cycle_id":"c1","include_reviewee":true})");
  }
}

// Five of these cases fail on the flags alone, with no request made. Only "M1" gets as far as the
// reviewee lookup, where no reviewee matches it because IDs compare case-sensitively. In every
// case the exit code is 1 and nothing is printed on stdout.
TEST_F(ReviewsTest, ListReviewsRefusesAMemberFilterItCannotResolveBeforeListing) {
  answer("list-reviewees", kReviewees);
  struct Case {
    std::vector<std::string> flags;
    std::string error;
  } cases[] = {
      {{"--filter", "reviewee_member_id:in=m1,m2"},
       "reviewee_member_id only supports equality filters; use --reviewee-member-id <member-id>"},
      {{"--reviewee-member-id", "m1", "--member-id", "m2"},
       R"(conflicting reviewee member IDs: "m1" and "m2")"},
      {{"--filter", "reviewee_member_id=m2", "--reviewee-member-id", "m1"},
       R"(conflicting reviewee member IDs: "m2" and "m1")"},
      {{"--member-id", "  "}, "reviewee member ID cannot be blank"},
      {{"--filter", "reviewee_member_id="}, "reviewee member ID cannot be blank"},
      // Exactly as stored: another letter case is another member.
      {{"--member-id", "M1"}, "member M1 is not a reviewee in cycle c1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    std::vector<std::string> args = {"list-reviews", "c1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  \u2717 " + c.error + "\n");
    EXPECT_EQ(r.out, "");
  }
  // No case reached the review listing, because the member filter is resolved before any review is
  // requested.
  EXPECT_THAT(bodies("list-reviews-for-review-cycle"), IsEmpty());
  // Only the unknown member was looked up.
  EXPECT_EQ(bodies("list-reviewees").size(), 1u);

  // When the reviewee lookup itself is refused, the command fails instead of sending the filter
  // unresolved. A 403 from the platform maps to exit code 3.
  answer("list-reviewees", R"({"error":"no"})", 403);
  const auto refused = run({"list-reviews", "c1", "--member-id", "m1"});
  EXPECT_EQ(refused.exitCode, 3);
  // Only the start is compared, because the platform's body follows the status in the message.
  EXPECT_TRUE(
      refused.err.starts_with("  \u2717 fetching reviewees: kestrine api error: status 403"))
      << refused.err;
}

// ---- list-tasks --------------------------------------------------------------------

TEST_F(ReviewsTest, ListTasksListsTheReviewsAMemberWrites) {
  // Without a member argument, list-tasks asks for the reviews written by the signed-in member,
  // m-me. With "m1" it asks for that member's reviews. Neither request sends include_reviewee.
  answer("list-reviews-for-reviewer", kCycleReviews);
  const auto mine = run({"list-tasks", "--cycle", "c1", "--filter", "status=10"});
  ASSERT_EQ(mine.exitCode, 0) << mine.err;
  const auto theirs = run({"list-tasks", "m1", "--cycle", "c1"});
  ASSERT_EQ(theirs.exitCode, 0) << theirs.err;
  EXPECT_THAT(bodies("list-reviews-for-reviewer"),
              ElementsAre(R"({"filters":[{"field":"status","op":"==","value":"10"}],"page":1,)"
                          R"("page_size":100,"review_cycle_id":"c1","reviewer_member_id":"m-me"})",
                          R"({"page":1,"page_size":100,"review_cycle_id":"c1",)"
                          R"("reviewer_member_id":"m1"})"));
  // Unlike list-reviews, this table always shows the raw reviewee_id, so r1 shows rv1 even though
  // its reviewee object names m1.
  EXPECT_EQ(theirs.out, "\n" +
                            plainTable({"ID", "TYPE", "STATUS", "REVIEWEE ID"},
                                       {{"r1", "Manager", "Ready", "rv1"},
                                        {"r2", "Self", "Not Started", "rv2"},
                                        {"r3", "Unknown (99)", "Unknown (77)", "rv3"}}) +
                            "  3 review task(s)\n\n");

  // An empty result prints the warning in table form and an empty array under JSON.
  answer("list-reviews-for-reviewer", R"({"data":[]})");
  EXPECT_EQ(run({"list-tasks", "--cycle", "c1"}).out, "  \u26a0 No review tasks found.\n");
  EXPECT_EQ(run({"list-tasks", "--cycle", "c1", "--output", "json"}).out, "[]\n");
  // A 500 reply is reported with the status and the platform's body in full.
  answer("list-reviews-for-reviewer", R"({"error":"x"})", 500);
  EXPECT_EQ(run({"list-tasks", "--cycle", "c1"}).err,
            "  \u2717 fetching review tasks: kestrine api error: status 500: {\"error\":\"x\"}\n");
}

// ---- get-review ----------------------------------------------------------------------

constexpr char kFullReview[] = R"({"data":{"id":"r1","organization_id":"org-1",
  "reviewee_id":"rv1","reviewer_member_id":"m-boss","review_type":40,"status":50,
  "sharing_preference":null,"inserted_at":"2026-07-01T00:00:00Z","updated_at":"",
  "reviewee":{"id":"rv1","member_id":"m1","review_cycle_id":"c1"},
  "answer":{"id":"ans1","review_id":"r1",
    "accomplishments":"Shipped the billing rewrite.\n\nLed the incident review\u001b[2J for the March outage, with a written follow-up that every team adopted in its own runbooks.",
    "strengths":"Ownership","opportunities":null,"delivery_misses":"kept out","closing_remarks":"kept out",
    "delivery_rating":4,"behaviour_rating":7,"performance_rating":null,
    "strength_competencies":[
      {"id":"l1","competency_id":"c-own","competency":{"id":"c-own","name":"Ownership"}},
      {"id":"l2","competency_id":"c-x","competency":{"id":"c-x","name":""}}],
    "growth_competencies":[{"id":"l3","competency_id":"c-talk"}]}}})";

// get-review always asks for the answer along with the review.
TEST_F(ReviewsTest, GetReviewPrintsTheMetadataAndTheWholeAnswer) {
  answer("get-review", kFullReview);
  const auto r = run({"get-review", "r1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-review"), ElementsAre(R"({"review_id":"r1","include_answer":true})"));
  // Continuation lines and blank lines inside a text start under the value column, 31 spaces in.
  const std::string indent(31, ' ');
  // Texts are split at line breaks and wrapped at 76 bytes; control characters
  // from the answer are replaced.
  EXPECT_EQ(r.out,
            "\n" + entryLine("id", "r1") + entryLine("review_type", "Manager") +
                entryLine("status", "50 (Shared)") + entryLine("reviewer_member_id", "m-boss") +
                entryLine("reviewee_id", "rv1") + entryLine("reviewee.member_id", "m1") +
                entryLine("created", "2026-07-01T00:00:00Z") + entryLine("updated", "-") + "\n" +
                entryLine("answer.delivery_rating", "4 (Exceeding Expectations)") +
                entryLine("answer.behaviour_rating", "7") +
                entryLine("answer.performance_rating", "-") + "\n" +
                entryLine("answer.accomplishments", "Shipped the billing rewrite.") + indent +
                "\n" + indent +
                "Led the incident review?[2J for the March outage, with a written follow-up\n" +
                indent + "that every team adopted in its own runbooks.\n" +
                entryLine("answer.strengths", "Ownership") + "\n" +
                entryLine("answer.strength_competencies", "Ownership, c-x") +
                entryLine("answer.growth_competencies", "c-talk") + "\n");
}

// The display record drops organization_id, sharing_preference, the null fields and the empty
// updated_at. It also drops delivery_misses and closing_remarks, while keeping the nested
// competencies in full.
TEST_F(ReviewsTest, GetReviewJSONIsTheDisplayRecordWithItsAnswer) {
  answer("get-review", kFullReview);
  const auto r = run({"get-review", "--id", "r1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The answer text is written exactly as the platform sent it.
  EXPECT_EQ(r.out, R"({
  "id": "r1",
  "reviewee_id": "rv1",
  "reviewer_member_id": "m-boss",
  "review_type": 40,
  "status": 50,
  "inserted_at": "2026-07-01T00:00:00Z",
  "answer": {
    "id": "ans1",
    "review_id": "r1",
    "accomplishments": "Shipped the billing rewrite.\n\nLed the incident review\u001b[2J for the March outage, with a written follow-up that every team adopted in its own runbooks.",
    "strengths": "Ownership",
    "delivery_rating": 4,
    "behaviour_rating": 7,
    "strength_competencies": [
      {
        "id": "l1",
        "competency_id": "c-own",
        "competency": {
          "id": "c-own",
          "name": "Ownership"
        }
      },
      {
        "id": "l2",
        "competency_id": "c-x",
        "competency": {
          "id": "c-x",
          "name": ""
        }
      }
    ],
    "growth_competencies": [
      {
        "id": "l3",
        "competency_id": "c-talk"
      }
    ]
  },
  "reviewee": {
    "id": "rv1",
    "member_id": "m1",
    "review_cycle_id": "c1"
  }
}
)");
}

// With no answer, the ratings and text sections are absent entirely. A missing inserted_at prints
// created as "-".
TEST_F(ReviewsTest, GetReviewWithoutAnswerAndItsArgumentRules) {
  answer("get-review", R"({"data":{"id":"r2","reviewee_id":"rv2","reviewer_member_id":"m2",
    "review_type":10,"status":10,"updated_at":"2026-07-02"}})");
  const auto r = run({"get-review", "--id", "r2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\n" + entryLine("id", "r2") + entryLine("review_type", "Self") +
                       entryLine("status", "10 (Not Started)") +
                       entryLine("reviewer_member_id", "m2") + entryLine("reviewee_id", "rv2") +
                       entryLine("created", "-") + entryLine("updated", "2026-07-02") + "\n");
  EXPECT_THAT(bodies("get-review"), ElementsAre(R"({"review_id":"r2","include_answer":true})"));

  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"get-review"}, "review-id is required"},
      {{"get-review", "r1", "--id", "r1"},
       "provide review-id either positionally or with --id, not both"},
      {{"get-review", "r1", "r2"}, "accepts at most 1 arg(s), received 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const auto refused = run(c.args);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "  \u2717 " + c.error + "\n");
  }
  EXPECT_EQ(bodies("get-review").size(), 1u);

  // A 404 maps to exit code 4.
  answer("get-review", R"({"error":"gone"})", 404);
  const auto missing = run({"get-review", "r9"});
  EXPECT_EQ(missing.exitCode, 4);
  EXPECT_TRUE(missing.err.starts_with("  \u2717 fetching review: kestrine api error: status 404"));
}

// ---- list-manager-reviews ----------------------------------------------------------

constexpr char kManagerReviews[] = R"({"data":[
  {"id":"r1","reviewee_id":"rv1","reviewer_member_id":"m-boss","review_type":40,"status":60,
   "updated_at":"2026-01-10T00:00:00Z"},
  {"id":"r5","reviewee_id":"rv5","reviewer_member_id":"m9","review_type":40,"status":20}]})";

// This endpoint takes member_id and nothing else, so --sort and --filter are accepted but not
// sent. The reviewer column resolves member IDs to full names through list-members: m-boss becomes
// Bea Boss. m9 is unknown and keeps its ID, and r5 has no updated_at, so it shows "-".
TEST_F(ReviewsTest, ManagerReviewsOfAMemberNameTheirReviewers) {
  answer("list-manager-reviews-for-member", kManagerReviews);
  answerMembers(kMembers);
  const auto r = run({"list-manager-reviews", "m1", "--sort", "-updated_at", "--filter", "a=b"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // No list parameters and a single page.
  EXPECT_THAT(bodies("list-manager-reviews-for-member"), ElementsAre(R"({"member_id":"m1"})"));
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "TYPE", "STATUS", "REVIEWER", "UPDATED"},
                                  {{"r1", "Manager", "Signed", "Bea Boss", "2026-01-10T00:00:00Z"},
                                   {"r5", "Manager", "Started", "m9", "-"}}) +
                       "  2 manager review(s)\n\n");

  // A refused member lookup does not fail the command. The reviewer column falls back to member
  // IDs and the exit code stays 0.
  answerMembers(R"({"error":"no"})", 403);
  const auto unnamed = run({"list-manager-reviews", "m1"});
  ASSERT_EQ(unnamed.exitCode, 0) << unnamed.err;
  EXPECT_EQ(unnamed.out,
            "\n" +
                plainTable({"ID", "TYPE", "STATUS", "REVIEWER", "UPDATED"},
                           {{"r1", "Manager", "Signed", "m-boss", "2026-01-10T00:00:00Z"},
                            {"r5", "Manager", "Started", "m9", "-"}}) +
                "  2 manager review(s)\n\n");

  // Under JSON the members are not looked up.
  const auto before = bodiesAt(membersPath()).size();
  // "--match m9" keeps only r5, matched on its reviewer ID.
  const auto js = run({"list-manager-reviews", "m1", "--output", "json", "--match", "m9"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_TRUE(js.out.starts_with("[\n  {\n    \"id\": \"r5\",")) << js.out;
  EXPECT_EQ(bodiesAt(membersPath()).size(), before);

  // With no matching rows, the warning names the member scope.
  EXPECT_EQ(run({"list-manager-reviews", "m1", "--match", "zzz"}).out,
            "  \u26a0 No manager reviews found for this member.\n");
}

// Under JSON, absent fields such as updated_at stay absent instead of printing "-".
TEST_F(ReviewsTest, ManagerReviewsAsJSONCardsAndEmpty) {
  answer("list-manager-reviews-for-member", kManagerReviews);
  answerMembers(kMembers);
  const auto js = run({"list-manager-reviews", "m1", "--output", "json", "--match", "m9"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"([
  {
    "id": "r5",
    "reviewee_id": "rv5",
    "reviewer_member_id": "m9",
    "review_type": 40,
    "status": 20
  }
]
)");

  // Cards print each column as a padded label line. "--match m-boss" selects r1 even though the
  // card shows the resolved name Bea Boss.
  const auto cards = run({"list-manager-reviews", "m1", "--output", "card", "--match", "m-boss"});
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  EXPECT_EQ(cards.out,
            "\n\n  ID:                    r1\n  TYPE:                  Manager\n"
            "  STATUS:                Signed\n  REVIEWER:              Bea Boss\n"
            "  UPDATED:               2026-01-10T00:00:00Z\n\n  1 manager review(s)\n\n");

  // An empty JSON result is "[]", whether it comes from the match or from the platform.
  EXPECT_EQ(run({"list-manager-reviews", "m1", "--output", "json", "--match", "zzz"}).out, "[]\n");
  answer("list-manager-reviews-for-member", R"({"data":[]})");
  EXPECT_EQ(run({"list-manager-reviews", "m1"}).out,
            "  \u26a0 No manager reviews found for this member.\n");

  // A string where an integer status is expected fails the decode with exit code 1 and no stdout.
  // The reported error is the decode failure, not anything about the "(" pattern.
  answer("list-manager-reviews-for-member", R"({"data":[{"id":"r1","status":"x"}]})");
  const auto misfit = run({"list-manager-reviews", "m1", "--match", "("});
  EXPECT_EQ(misfit.exitCode, 1);
  EXPECT_EQ(misfit.err,
            "  \u2717 fetching manager reviews for member: json: cannot unmarshal string into "
            "field data.status of type integer\n");
  EXPECT_EQ(misfit.out, "");
}

// ---- answer-review -------------------------------------------------------------------

constexpr char kAnswered[] = R"({"data":{"id":"r1","organization_id":"org-1",
  "reviewee_id":"rv1","reviewer_member_id":"m-me","review_type":10,"status":20,
  "sharing_preference":null,"inserted_at":"","updated_at":""}})";

TEST_F(ReviewsTest, AnswerReviewSendsWhatWasGivenAndLeavesOutEmptyValues) {
  answer("update-review-answer", kAnswered);
  struct Case {
    std::vector<std::string> flags;
    std::string body;
    // Defaults to no stderr output; only the cases with ignored flags expect warnings.
    std::string err = "";
  } cases[] = {
      {{"--delivery-rating", "4"}, R"({"review_id":"r1","delivery_rating":4})"},
      // Given, but empty or zero: left out with a warning, alone or beside a
      // value that is sent.
      {{"--delivery-rating", "0"},
       R"({"review_id":"r1"})",
       "  ⚠ ignoring --delivery-rating: an empty value cannot be sent\n"},
      {{"--accomplishments", ""},
       R"({"review_id":"r1"})",
       "  ⚠ ignoring --accomplishments: an empty value cannot be sent\n"},
      {{"--delivery-rating", "0", "--accomplishments", "", "--strengths", "Focus"},
       R"({"review_id":"r1","strengths":"Focus"})",
       "  ⚠ ignoring --accomplishments: an empty value cannot be sent\n"
       "  ⚠ ignoring --delivery-rating: an empty value cannot be sent\n"},
      {{"--performance-rating", "9"}, R"({"review_id":"r1","performance_rating":9})"},
      {{"--accomplishments", "Shipped it", "--strengths", "Focus", "--opportunities", "Delegate",
        "--behaviour-rating", "3", "--delivery-rating", "5", "--performance-rating", "4"},
       R"({"review_id":"r1","accomplishments":"Shipped it","behaviour_rating":3,)"
       R"("delivery_rating":5,"opportunities":"Delegate","performance_rating":4,)"
       R"("strengths":"Focus"})"},
      // --data wins whole; its review_id gives way to the argument's.
      {{"--strengths", "ignored", "--data",
        R"({"review_id":"r-other","closing_remarks":"Well done","delivery_misses":"Q3",)"
        R"("strength_competencies":[{"competency_id":"c1","note":"kept"}]})"},
       R"({"review_id":"r1","closing_remarks":"Well done","delivery_misses":"Q3",)"
       R"("strength_competencies":[{"competency_id":"c1","note":"kept"}]})"},
      {{"--data", "{}"}, R"({"review_id":"r1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.flags, " ")));
    std::vector<std::string> args = {"answer-review", "r1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The confirmation goes to stdout and any warnings go to stderr, so both streams are checked.
    EXPECT_EQ(r.out, "  \u2713 Review r1 answer updated\n");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(bodies("update-review-answer").back(), c.body);
  }

  // Under JSON, the output is the updated review as the platform returned it, with
  // organization_id, the null sharing_preference and the empty timestamps kept.
  const auto js = run({"answer-review", "r1", "--strengths", "x", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, R"({
  "id": "r1",
  "organization_id": "org-1",
  "reviewee_id": "rv1",
  "reviewer_member_id": "m-me",
  "review_type": 10,
  "status": 20,
  "sharing_preference": null,
  "inserted_at": "",
  "updated_at": ""
}
)");
}

// All three failures are found before any request: no fields at all, "null" rejected as --data,
// and a string where a rating must be an integer.
TEST_F(ReviewsTest, AnswerReviewFailures) {
  struct Case {
    std::vector<std::string> flags;
    std::string error;  // the start of the message
  } cases[] = {
      {{}, "no fields provided \u2014 use field flags or --data <json>"},
      {{"--data", "null"}, "invalid --data JSON: "},
      {{"--data", R"({"delivery_rating":"4"})"}, "mapping request body: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> args = {"answer-review", "r1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.starts_with("  \u2717 " + c.error)) << r.err;
  }
  // apiCalls leaves out session requests, so empty here means none of the cases sent a request.
  EXPECT_THAT(apiCalls(), IsEmpty());

  // A 422 from the platform maps to exit code 1, with the reply body in the message.
  answer("update-review-answer", R"({"error":"review already shared"})", 422);
  const auto refused = run({"answer-review", "r1", "--strengths", "x"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err,
            "  \u2717 updating answer: kestrine api error: status 422: "
            "{\"error\":\"review already shared\"}\n");
  answer("update-review-answer", R"({"error":"not yours"})", 403);
  // A 403 maps to exit code 3, as it does for the read commands.
  EXPECT_EQ(run({"answer-review", "r1", "--strengths", "x"}).exitCode, 3);
}

// ---- show-tasks ----------------------------------------------------------------------

constexpr char kCycle[] = R"({"data":{"id":"c1","review_cycle_type":10,"status":20,
  "review_period_start_date":"2026-01-01","review_period_end_date":"2026-06-30"}})";

// The requests go in a fixed order: the cycle, the reviews written by m-me, members, then
// reviewees. Each reviewee_id is resolved to a reviewee, then to its member, then to the name: r7
// leads to m1 and its full name, whose control characters print as "?". Cycle type 10 gives
// "Company-Wide" in the banner, followed by the period.
TEST_F(ReviewsTest, ShowTasksCountsTheReviewsAndNamesTheReviewees) {
  answer("get-review-cycle", kCycle);
  answer("list-reviews-for-reviewer", R"({"data":[
    {"id":"r1","reviewee_id":"r7","reviewer_member_id":"m-me","review_type":40,"status":30},
    {"id":"r2","reviewee_id":"r8","reviewer_member_id":"m-me","review_type":20,"status":20},
    {"id":"r3","reviewee_id":"rv-gone","reviewer_member_id":"m-me","review_type":10,"status":90}]})");
  answer("list-reviewees", kReviewees);
  answerMembers(kMembers);
  // The view has no JSON form: it is printed under every format.
  const auto r = run({"show-tasks", "--cycle", "c1", "--output", "json", "--sort", "x"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(apiCalls(),
              ElementsAre(apiPath("get-review-cycle"), apiPath("list-reviews-for-reviewer"),
                          membersPath(), apiPath("list-reviewees")));
  // --sort is not sent either; the body has no order_by.
  EXPECT_THAT(bodies("list-reviews-for-reviewer"),
              ElementsAre(R"({"page":1,"page_size":100,"review_cycle_id":"c1",)"
                          R"("reviewer_member_id":"m-me"})"));
  // r8's member has the name "-", so its ID stands; rv-gone is no reviewee of the cycle.
  EXPECT_EQ(r.out, "\n" + banner("Review Tasks", "Company-Wide  |  2026-01-01 to 2026-06-30") +
                       "\n  1 of 3 tasks complete (33%), 1 pending\n\n" +
                       plainTable({"TYPE", "STATUS", "REVIEWEE", "ID"},
                                  {{"Manager", "Ready", "Pat?]0;pwn? Example", "r1"},
                                   {"Peer", "Started", "m2", "r2"},
                                   {"Self", "Cancelled", "rv-gone", "r3"}}) +
                       "\n");
}

// Every lookup here fails with 500, yet the command still exits 0 with what it has. The reviewees
// print as their raw reviewee_ids, and the card format is ignored just as JSON was.
TEST_F(ReviewsTest, ShowTasksOfAnotherMemberWithFailedLookups) {
  answer("get-review-cycle", R"({"error":"no"})", 500);
  answer("list-reviews-for-reviewer", R"({"data":[
    {"id":"r1","reviewee_id":"r7","review_type":40,"status":60},
    {"id":"r2","reviewee_id":"r8","review_type":40,"status":50},
    {"id":"r3","reviewee_id":"r9","review_type":40,"status":10}]})");
  answer("list-reviewees", R"({"error":"no"})", 500);
  answerMembers(R"({"error":"no"})", 500);
  const auto r = run({"show-tasks", "m1", "--cycle", "c1", "--output", "card"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The positional member replaces m-me as the reviewer.
  EXPECT_EQ(bodies("list-reviews-for-reviewer").back(),
            R"({"page":1,"page_size":100,"review_cycle_id":"c1","reviewer_member_id":"m1"})");
  // An empty cycle: the type of code 0 and an empty period. 2 of 3 is 66%.
  EXPECT_EQ(r.out, "\n" + banner("Review Tasks", "Unknown (0)  |   to ") +
                       "\n  2 of 3 tasks complete (66%), 1 pending\n\n" +
                       plainTable({"TYPE", "STATUS", "REVIEWEE", "ID"},
                                  {{"Manager", "Signed", "r7", "r1"},
                                   {"Manager", "Shared", "r8", "r2"},
                                   {"Manager", "Not Started", "r9", "r3"}}) +
                       "\n");
}

// The empty case does follow --output: JSON gives "[]", the table form gives the warning.
TEST_F(ReviewsTest, ShowTasksWithNothingToDo) {
  answer("get-review-cycle", kCycle);
  answer("list-reviews-for-reviewer", R"({"data":[]})");
  EXPECT_EQ(run({"show-tasks", "--cycle", "c1", "--output", "json"}).out, "[]\n");
  EXPECT_EQ(run({"show-tasks", "--cycle", "c1"}).out, "  \u26a0 No review tasks found.\n");
  // Nothing to name: no lookups.
  for (const auto& path : apiCalls()) EXPECT_NE(path, membersPath());
}

// ---- show-review -------------------------------------------------------------------

TEST_F(ReviewsTest, ShowReviewPrintsContextRatingsTextsAndCompetencies) {
  answer("get-review", kFullReview);
  answer("get-review-cycle", kCycle);
  answer("list-competencies", R"({"data":[{"id":"c-own","name":"Taking Ownership"},
    {"id":"c-x","name":""}],"pagination":{"page":1,"page_next":2}})");
  answerMembers(kMembers);
  // show-review, like show-tasks, prints its view even under --output json.
  const auto r = run({"show-review", "r1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(apiCalls(), ElementsAre(apiPath("get-review"), membersPath(),
                                      apiPath("list-competencies"), apiPath("get-review-cycle")));
  // One page of competencies only, in the platform's page size.
  EXPECT_THAT(bodies("list-competencies"), ElementsAre("{}"));
  EXPECT_THAT(bodies("get-review-cycle"), ElementsAre(R"({"review_cycle_id":"c1"})"));
  // A competency the map holds with an empty name prints that empty name; one
  // it does not hold prints its ID.
  EXPECT_EQ(r.out,
            "\n" +
                banner("Manager Review \u2014 Pat?]0;pwn? Example",
                       "Shared  |  Company-Wide  (2026-01-01 to 2026-06-30)") +
                "\n  Review\n" + entryLine("  id", "r1") + entryLine("  type", "Manager") +
                entryLine("  status", "50 (Shared)") + entryLine("  reviewer", "Bea Boss m-boss") +
                entryLine("  reviewee", "Pat?]0;pwn? Example m1") + "\n  Ratings\n" +
                entryLine("  delivery", "4 (Exceeding Expectations)") +
                entryLine("  behaviour", "7") + entryLine("  performance", "-") +
                "\n  Accomplishments\n"
                "    Shipped the billing rewrite.\n"
                "    \n"
                "    Led the incident review?[2J for the March outage, with a written follow-up "
                "that every team adopted in its own runbooks.\n"
                "\n  Strengths\n    Ownership\n"
                "\n  Strength Competencies\n    Taking Ownership\n    \n"
                "\n  Growth Competencies\n    c-talk\n"
                "\n");
}

// Both lookups are refused, yet nothing is printed on stderr. The reviewer then shows its ID where
// the name would be, followed by the ID again.
TEST_F(ReviewsTest, ShowReviewWithoutRevieweeAnswerOrLookups) {
  answer("get-review", R"({"data":{"id":"r2","reviewee_id":"rv2","reviewer_member_id":"m-boss",
    "review_type":10,"status":20}})");
  answer("list-competencies", R"({"error":"no"})", 403);
  answerMembers(R"({"error":"no"})", 403);
  const auto r = run({"show-review", "r2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // No reviewee: no dash in the title, no reviewee line, no cycle read.
  EXPECT_EQ(r.out, "\n" + banner("Self Review", "Started") + "\n  Review\n" +
                       entryLine("  id", "r2") + entryLine("  type", "Self") +
                       entryLine("  status", "20 (Started)") +
                       entryLine("  reviewer", "m-boss m-boss") + "\n");
  // Without a reviewee there is no cycle ID, so the cycle is never read.
  EXPECT_THAT(bodies("get-review-cycle"), IsEmpty());

  // A missing review fails the whole view with exit code 4, unlike the optional lookups.
  answer("get-review", R"({"error":"no such review"})", 404);
  const auto missing = run({"show-review", "r9"});
  EXPECT_EQ(missing.exitCode, 4);
  EXPECT_EQ(missing.err,
            "  \u2717 fetching review: kestrine api error: status 404: "
            "{\"error\":\"no such review\"}\n");
}

// Answers written with CRLF line ends print their lines as LF ones do; a CR
// anywhere else still shows as "?".
TEST_F(ReviewsTest, ShowReviewPrintsTextsWrittenWithCRLFLineEnds) {
  // An answer with no ratings still gets the Ratings section, with "-" for each. A trailing CRLF
  // leaves a final empty line, a lone CR prints as "?", and CR CR LF prints as "?" followed by a
  // line break.
  answer("get-review", R"({"data":{"id":"r2","reviewee_id":"rv2","reviewer_member_id":"m-boss",
    "review_type":10,"status":20,"answer":{"id":"ans2","review_id":"r2",
    "accomplishments":"Shipped it.\r\n\r\nLed the review.\r\n",
    "strengths":"Ownership\r\nTeam\rwork","opportunities":"Speak up\r\r\nmore"}}})");
  answer("list-competencies", R"({"error":"no"})", 403);
  answerMembers(R"({"error":"no"})", 403);
  const auto r = run({"show-review", "r2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "\n" + banner("Self Review", "Started") + "\n  Review\n" +
                       entryLine("  id", "r2") + entryLine("  type", "Self") +
                       entryLine("  status", "20 (Started)") +
                       entryLine("  reviewer", "m-boss m-boss") + "\n  Ratings\n" +
                       entryLine("  delivery", "-") + entryLine("  behaviour", "-") +
                       entryLine("  performance", "-") +
                       "\n  Accomplishments\n"
                       "    Shipped it.\n"
                       "    \n"
                       "    Led the review.\n"
                       "    \n"
                       "\n  Strengths\n"
                       "    Ownership\n"
                       "    Team?work\n"
                       "\n  Growth & Opportunities\n"
                       "    Speak up?\n"
                       "    more\n"
                       "\n");
}

// get-review wraps the same texts: CRLF and LF line ends print alike.
TEST_F(ReviewsTest, GetReviewPrintsCRLFLineEndsAsLineBreaks) {
  // The braces of the JSON are doubled for fmt, and {0} is each line end. "\\n" and "\\r\\n" put
  // JSON escapes into the reply, not raw bytes.
  const auto review = [](std::string_view lineEnd) {
    return fmt::format(R"({{"data":{{"id":"r2","reviewee_id":"rv2","review_type":10,"status":20,
      "answer":{{"id":"ans2","review_id":"r2","accomplishments":"Shipped it.{0}{0}Led it.",
      "strengths":"Ownership{0}"}}}}}})",
                       lineEnd);
  };
  answer("get-review", review("\\n"));
  const auto lf = run({"get-review", "r2"});
  ASSERT_EQ(lf.exitCode, 0) << lf.err;
  answer("get-review", review("\\r\\n"));
  const auto crlf = run({"get-review", "r2"});
  ASSERT_EQ(crlf.exitCode, 0) << crlf.err;
  // The blank line between paragraphs prints as just the indent of the value column.
  EXPECT_THAT(lf.out, ::testing::HasSubstr("Shipped it.\n" + std::string(31, ' ') + "\n"));
  EXPECT_EQ(crlf.out, lf.out);
}

// The name and the member ID are one wrapped value: white space inside becomes
// one blank, and a line that would pass 76 bytes continues under the value.
TEST_F(ReviewsTest, ShowReviewWrapsTheReviewerAndRevieweeLines) {
  // Runs of spaces in a name collapse to one in the entry line, but the banner keeps them as sent.
  answer("get-review", R"({"data":{"id":"r4","reviewee_id":"rv4","reviewer_member_id":"m-long",
    "review_type":20,"status":30,"reviewee":{"id":"rv4","member_id":"m-wide"}}})");
  answer("list-competencies", R"({"data":[]})");
  answerMembers(R"({"data":[
    {"id":"m-long","status":0,"account_id":"a7","account":{"id":"a7","email":"",
     "full_name":"Maximiliana Theodora Alexandrina von Hohenberg-Wittelsbach Castellanos"}},
    {"id":"m-wide","status":0,"account_id":"a8","account":{"id":"a8","email":"",
     "full_name":"Jo   Ann   Lee"}}]})");
  const auto r = run({"show-review", "r4"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string longName =
      "Maximiliana Theodora Alexandrina von Hohenberg-Wittelsbach Castellanos";
  // 70 + 7 = 77 bytes, so "m-long" wraps onto its own line, 31 spaces in.
  ASSERT_EQ(longName.size(), 70u);  // with " m-long" 77 bytes, one past the wrap width
  EXPECT_EQ(r.out, "\n" + banner("Peer Review \u2014 Jo   Ann   Lee", "Ready") + "\n  Review\n" +
                       entryLine("  id", "r4") + entryLine("  type", "Peer") +
                       entryLine("  status", "30 (Ready)") + entryLine("  reviewer", longName) +
                       std::string(31, ' ') + "m-long\n" +
                       entryLine("  reviewee", "Jo Ann Lee m-wide") + "\n");
}

// ---- review tasks ----------------------------------------------------------------------

constexpr char kTasks[] = R"({"data":[
  {"id":"t1","organization_id":"org-1","review_cycle_id":"c1","review_id":"r1",
   "reviewee_id":"rv1","review_type":10,"review_status":10,"task_type":10,"status":10,
   "blocked_reason":10,"cycle_phase":10,"due_date":"2026-07-15","is_overdue":false,
   "owner_member_id":"m1","reviewer_member_id":"m1","reviewee_member_id":"m1"},
  {"id":"t2","organization_id":"org-1","review_cycle_id":"c1","review_id":"r2",
   "reviewee_id":null,"review_type":null,"review_status":null,"task_type":30,"status":10,
   "blocked_reason":null,"cycle_phase":20,"due_date":null,"is_overdue":true,
   "owner_member_id":"m-boss","reviewer_member_id":"m-boss","reviewee_member_id":""},
  {"id":"t3","organization_id":"org-1","review_cycle_id":"c1","review_id":"r3",
   "reviewee_id":"rv3","review_type":40,"review_status":30,"task_type":40,"status":20,
   "blocked_reason":null,"cycle_phase":40,"due_date":"","is_overdue":false,
   "owner_member_id":"m9","reviewer_member_id":"m9","reviewee_member_id":"m2"},
  {"id":"t4","organization_id":"org-1","review_cycle_id":"c1","review_id":"r4",
   "reviewee_id":"rv4","review_type":40,"review_status":60,"task_type":50,"status":40,
   "blocked_reason":null,"cycle_phase":50,"due_date":"2026-08-31","is_overdue":false,
   "owner_member_id":"m1","reviewer_member_id":"m-boss","reviewee_member_id":"m1"},
  {"id":"t5","organization_id":"org-1","review_cycle_id":"c1","review_id":"r5",
   "reviewee_id":"rv5","review_type":20,"review_status":80,"task_type":99,"status":77,
   "blocked_reason":77,"cycle_phase":88,"due_date":"2026-07-20","is_overdue":false,
   "owner_member_id":"","reviewer_member_id":"m2","reviewee_member_id":"m2"}]})";

// Code labels as this table expects them: task types 10, 30, 40 and 50 become Submit Self Review,
// Write Manager Review, Share Manager Review and Sign Manager Review, and statuses 10, 20 and 40
// become Blocked, To Do and Done. Blocked reason 10 is Cycle Paused. Phases 10, 20, 40 and 50 are
// Individual Reviews, Manager Reviews, Sharing and Signing. Null or empty values print "-". An
// overdue task appends " (overdue)" to its due value. Codes with no label print "Unknown (n)".
// Owner and reviewee are resolved to names through list-members.
std::string tasksTable() {
  return plainTable(
      {"TASK", "OWNER", "REVIEWEE", "STATUS", "BLOCKED BY", "PHASE", "DUE"},
      {{"Submit Self Review", "Pat?]0;pwn? Example", "Pat?]0;pwn? Example", "Blocked",
        "Cycle Paused", "Individual Reviews", "2026-07-15"},
       {"Write Manager Review", "Bea Boss", "-", "Blocked", "-", "Manager Reviews", "- (overdue)"},
       {"Share Manager Review", "m9", "m2", "To Do", "-", "Sharing", "-"},
       {"Sign Manager Review", "Pat?]0;pwn? Example", "Pat?]0;pwn? Example", "Done", "-", "Signing",
        "2026-08-31"},
       {"Unknown (99)", "-", "m2", "Unknown (77)", "Unknown (77)", "Unknown (88)", "2026-07-20"}});
}

// The footer counts 5 tasks, of which t1 and t2 have status 10 (Blocked) and only t2 is overdue.
TEST_F(ReviewsTest, TaskListShowsEveryTaskWithItsBlockersAndDueDates) {
  answer("list-review-tasks", kTasks);
  answerMembers(kMembers);
  const auto r = run({"tasks", "list", "c1", "--filter", "status=10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-review-tasks"),
              ElementsAre(R"({"filters":[{"field":"status","op":"==","value":"10"}],"page":1,)"
                          R"("page_size":100,"review_cycle_id":"c1"})"));
  EXPECT_EQ(r.out, "\n" + tasksTable() + "  5 task(s), 2 blocked, 1 overdue\n\n");
}

// Tasks under JSON keep every field as sent, nulls and empty strings included, unlike the review
// display records.
TEST_F(ReviewsTest, TaskListUnderJSONWritesTheTasksAsSent) {
  answer("list-review-tasks", kTasks);
  const auto r = run({"tasks", "list", "--cycle", "c1", "--output", "json", "--match", "\"t2\""});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"([
  {
    "id": "t2",
    "organization_id": "org-1",
    "review_cycle_id": "c1",
    "review_id": "r2",
    "reviewee_id": null,
    "review_type": null,
    "review_status": null,
    "task_type": 30,
    "status": 10,
    "blocked_reason": null,
    "cycle_phase": 20,
    "due_date": null,
    "is_overdue": true,
    "owner_member_id": "m-boss",
    "reviewer_member_id": "m-boss",
    "reviewee_member_id": ""
  }
]
)");
  // The footer leaves out what is not there; the member names need no lookup under JSON.
  answer("list-review-tasks", R"({"data":[{"id":"t3","task_type":40,"status":20,"cycle_phase":40,
    "owner_member_id":"m9","reviewee_member_id":"m2","is_overdue":false}]})");
  // The member lookup is refused, yet the table still prints. With nothing blocked or overdue, the
  // footer has only the count.
  answerMembers(R"({"error":"no"})", 403);
  const auto one = run({"tasks", "list", "c1"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_TRUE(one.out.ends_with("  1 task(s)\n\n")) << one.out;
  // The one list-members request is from the table run just above; the JSON run made none.
  EXPECT_EQ(bodiesAt(membersPath()).size(), 1u);

  answer("list-review-tasks", R"({"data":[]})");
  EXPECT_EQ(run({"tasks", "list", "c1"}).out, "  \u26a0 No review tasks found.\n");
  EXPECT_EQ(run({"tasks", "list", "c1", "--output", "json"}).out, "[]\n");
}

// With no cycle given, the open cycle is taken from list-review-cycle-summaries and announced
// before the table. A second positional names the cycle, and --cycle overrides it: c2 with --cycle
// c3 sends c3.
TEST_F(ReviewsTest, TasksForAMemberTakeTheCycleFromTheSecondArgument) {
  answer("list-review-tasks-for-member", kTasks);
  answer("list-review-cycle-summaries",
         R"({"data":[{"id":"c-live","review_cycle_type":10,"status":20,"inserted_at":"x"}]})");
  answerMembers(kMembers);
  const auto one = run({"tasks", "for-member", "m1"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(one.out, "  Using cycle c-live (Company-Wide, Active)\n\n" + tasksTable() +
                         "  5 task(s), 2 blocked, 1 overdue\n\n");
  ASSERT_EQ(run({"tasks", "for-member", "m1", "c2"}).exitCode, 0);
  ASSERT_EQ(run({"tasks", "for-member", "m1", "c2", "--cycle", "c3"}).exitCode, 0);
  EXPECT_THAT(
      bodies("list-review-tasks-for-member"),
      ElementsAre(R"({"page":1,"page_size":100,"member_id":"m1","review_cycle_id":"c-live"})",
                  R"({"page":1,"page_size":100,"member_id":"m1","review_cycle_id":"c2"})",
                  R"({"page":1,"page_size":100,"member_id":"m1","review_cycle_id":"c3"})"));

  // A wrong argument count fails before any request, so the body count stays at the three above.
  const auto none = run({"tasks", "for-member"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  \u2717 accepts between 1 and 2 arg(s), received 0\n");
  EXPECT_EQ(bodies("list-review-tasks-for-member").size(), 3u);

  answer("list-review-tasks-for-member", R"({"error":"x"})", 500);
  EXPECT_EQ(run({"tasks", "for-member", "m1", "c2"}).err,
            "  \u2717 fetching review tasks for member: kestrine api error: status 500: "
            "{\"error\":\"x\"}\n");
}

// The positional manager goes out as manager_member_id, and "--sort due_date" gives ascending
// order.
TEST_F(ReviewsTest, TasksOfAReportingLineAskForTheManager) {
  answer("list-review-tasks-for-reporting-line", kTasks);
  answerMembers(kMembers);
  const auto r = run({"tasks", "for-reporting-line", "m-boss", "c1", "--sort", "due_date"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(
      bodies("list-review-tasks-for-reporting-line"),
      ElementsAre(R"({"order_by":["due_date"],"order_directions":["asc"],"page":1,)"
                  R"("page_size":100,"manager_member_id":"m-boss","review_cycle_id":"c1"})"));
  EXPECT_EQ(r.out, "\n" + tasksTable() + "  5 task(s), 2 blocked, 1 overdue\n\n");

  // A 403 maps to exit code 3 for this listing too.
  answer("list-review-tasks-for-reporting-line", R"({"error":"x"})", 403);
  const auto refused = run({"tasks", "for-reporting-line", "m-boss", "c1"});
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_TRUE(refused.err.starts_with(
      "  \u2717 fetching review tasks for reporting line: kestrine api error: status 403"));
}

// The group with no subcommand prints the same help as --help, exits 0 and makes no API request.
// The text is compared with the stored golden file.
TEST_F(ReviewsTest, TheTasksGroupShowsItsGeneratedHelp) {
  const auto r = run({"tasks"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, run({"tasks", "--help"}).out);
  EXPECT_EQ(compareGolden("e2e/golden/reviews_tasks_help.txt", r.out), "");
  EXPECT_THAT(apiCalls(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing

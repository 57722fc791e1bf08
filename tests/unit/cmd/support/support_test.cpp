/*
 * Tests the formatting helpers behind the support ticket commands. They cover the category and
 * status labels, who an open ticket waits on, the subject fallback and a message's author text.
 * They also cover the replay ID and a staff member's account fields. Missing or unknown input
 * mostly becomes a fixed placeholder, "Unknown" or "-".
 */
#include "cmd/support/support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kt::cmd {
namespace {

// Only 10, 20 and 30 are known categories and only 10 and 20 known statuses; any other code,
// including 0, reads Unknown.
TEST(SupportLabels, CategoryAndStatusCodes) {
  for (const auto& [code, label] : std::vector<std::pair<int, std::string>>{
           {10, "Question"}, {20, "Bug"}, {30, "Feedback"}, {0, "Unknown"}, {99, "Unknown"}}) {
    EXPECT_EQ(supportTicketCategoryLabel(code), label) << code;
  }
  for (const auto& [code, label] : std::vector<std::pair<int, std::string>>{
           {10, "Open"}, {20, "Resolved"}, {30, "Unknown"}, {0, "Unknown"}}) {
    EXPECT_EQ(supportTicketStatusLabel(code), label) << code;
  }
}

// Only status 10 (Open) shows who the ticket waits on, Staff or Customer from the flag. Any other
// status shows "-" whatever the flag says.
TEST(SupportLabels, OnlyAnOpenTicketWaitsOnSomeone) {
  struct Case {
    std::int64_t status;
    bool waitingOnStaff;
    std::string shown;
  } cases[] = {
      {10, true, "Staff"}, {10, false, "Customer"}, {20, true, "-"},
      {20, false, "-"},    {0, true, "-"},
  };
  for (const auto& c : cases) {
    api::SupportTicketSummary t;
    t.Status = c.status;
    t.IsWaitingOnSupportStaff = c.waitingOnStaff;
    EXPECT_EQ(supportTicketWaitingOn(t), c.shown) << c.status << " " << c.waitingOnStaff;
  }
}

// A missing, empty or whitespace-only subject, where a non-breaking space also counts, shows the
// category label instead. A non-blank subject is shown as given, surrounding spaces included.
TEST(SupportLabels, ABlankSubjectFallsBackToTheCategory) {
  struct Case {
    std::optional<std::string> subject;
    std::int64_t category;
    std::string shown;
  } cases[] = {
      {std::nullopt, 20, "Bug"},
      {"", 10, "Question"},
      {" \t\n\u00a0", 30, "Feedback"},
      {"", 99, "Unknown"},
      {"  Export fails  ", 20, "  Export fails  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(supportTicketSubject(c.subject, c.category), c.shown) << c.subject.value_or("(null)");
  }
}

// A message with a staff ID reads as staff, showing the name or "-" when the name is absent or
// empty; with only a member ID it reads "reporter". The replay ID reads "-" unless the metadata
// holds a non-empty value. The account fields give "-" only when there is no account at all, and
// an account with unset fields yields empty strings.
TEST(SupportLabels, AuthorsReplayIDAndStaffAccounts) {
  api::SupportTicketMessage fromReporter;
  fromReporter.AuthorMemberID = "m1";
  EXPECT_EQ(supportTicketAuthor(fromReporter), "reporter");
  api::SupportTicketMessage fromStaff;
  fromStaff.AuthorSupportStaffID = "s1";
  EXPECT_EQ(supportTicketAuthor(fromStaff), "staff: -");
  fromStaff.AuthorSupportStaffName = "";
  EXPECT_EQ(supportTicketAuthor(fromStaff), "staff: -");
  fromStaff.AuthorSupportStaffName = "Ada";
  EXPECT_EQ(supportTicketAuthor(fromStaff), "staff: Ada");

  api::SupportTicket ticket;
  EXPECT_EQ(supportTicketSentryReplayID(ticket), "-");
  ticket.Metadata = api::SupportTicketMetadata{};
  EXPECT_EQ(supportTicketSentryReplayID(ticket), "-");
  ticket.Metadata->SentryReplayID = "";
  EXPECT_EQ(supportTicketSentryReplayID(ticket), "-");
  ticket.Metadata->SentryReplayID = "replay-1";
  EXPECT_EQ(supportTicketSentryReplayID(ticket), "replay-1");

  api::SupportStaff staff;
  EXPECT_EQ(supportStaffAccountName(staff), "-");
  EXPECT_EQ(supportStaffAccountEmail(staff), "-");
  staff.Account = api::Account{};
  EXPECT_EQ(supportStaffAccountName(staff), "");
  EXPECT_EQ(supportStaffAccountEmail(staff), "");
  staff.Account->FullName = "Ada Lovelace";
  staff.Account->Email = "ada@kestrine.com";
  EXPECT_EQ(supportStaffAccountName(staff), "Ada Lovelace");
  EXPECT_EQ(supportStaffAccountEmail(staff), "ada@kestrine.com");
}

}  // namespace
}  // namespace kt::cmd

/*
 * Builds the maps the review views use to turn member, reviewee and competency IDs into names, and
 * finds one reviewee of a cycle by member. The three lookups return nullopt on any fetch or
 * conversion failure, so callers fall back to raw IDs through memberName and competencyName.
 * resolveRevieweeIDForMember returns its error instead. cycleReviewees serves both reviewee
 * functions, and each call of either fetches every page of the cycle's reviewees again.
 */
#include "cmd/reviews/lookups.h"

#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"

namespace kt::cmd::reviews {

std::optional<MemberMap> memberLookup(const RunContext& r) {
  // No filter, no sort, no jobs, units or disabled members: the names alone.
  const api::ListMembersParams request;
  auto members =
      collectAll<identity::Member>(pagesOf(request, inOrg(r, &api::Client::ListMembers)),
                                   request.ListParams, "fetching members", "parsing members");
  if (!members) return std::nullopt;
  MemberMap byID;
  for (auto& m : *members) {
    // The key is copied before m is moved into the map, so the key never depends on which argument
    // is read first.
    std::string id = m.ID;
    byID.insert_or_assign(std::move(id), std::move(m));
  }
  return byID;
}

std::string memberName(const std::optional<MemberMap>& members, std::string_view memberID) {
  if (members) {
    if (auto it = members->find(std::string(memberID)); it != members->end()) {
      std::string name = it->second.AccountName();
      if (name != "-") return name;
    }
  }
  return std::string(memberID);
}

std::optional<CompetencyMap> competencyLookup(const RunContext& r) {
  // One page: the platform's first, in its own page size.
  auto answer = r.api().ListCompetencies(r.org, api::ListCompetenciesParams{});
  if (!answer) return std::nullopt;
  std::vector<identity::Competency> competencies;
  if (!transcode(answer->Data, competencies)) return std::nullopt;
  CompetencyMap names;
  for (auto& c : competencies) names.insert_or_assign(c.ID, std::move(c.Name));
  return names;
}

namespace {

// Every reviewee of the cycle, without their reviews.
Result<std::vector<api::Reviewee>> cycleReviewees(const RunContext& r, std::string_view cycleID) {
  api::ListRevieweesParams request;
  request.ReviewCycleID = std::string(cycleID);
  return collectAll(pagesOf(request, inOrg(r, &api::Client::ListReviewees)), request.ListParams);
}

}  // namespace

std::optional<RevieweeMap> revieweeMemberLookup(const RunContext& r, std::string_view cycleID) {
  auto fetched = cycleReviewees(r, cycleID);
  if (!fetched) return std::nullopt;
  std::vector<identity::Reviewee> reviewees;
  if (!transcode(*fetched, reviewees)) return std::nullopt;
  RevieweeMap members;
  for (auto& reviewee : reviewees) {
    members.insert_or_assign(reviewee.ID, std::move(reviewee.MemberID));
  }
  return members;
}

Result<std::string> resolveRevieweeIDForMember(const RunContext& r, std::string_view cycleID,
                                               std::string_view memberID) {
  auto reviewees = cycleReviewees(r, cycleID);
  // The fetch error is returned with the "fetching reviewees" prefix instead of being dropped as
  // in revieweeMemberLookup.
  if (!reviewees) return wrap("fetching reviewees", std::move(reviewees).error());
  for (const auto& reviewee : *reviewees) {
    // The first reviewee in page order with an exactly equal member ID wins.
    if (reviewee.MemberID == memberID) return reviewee.ID;
  }
  return Error(fmt::format("member {} is not a reviewee in cycle {}", memberID, cycleID));
}

std::string competencyName(const identity::AnswerCompetency& competency,
                           const std::optional<CompetencyMap>& competencies) {
  if (competencies) {
    if (auto it = competencies->find(competency.CompetencyID); it != competencies->end()) {
      return it->second;
    }
  }
  return competency.CompetencyID;
}

}  // namespace kt::cmd::reviews

#pragma once
// The flags of the reviews group. A name stands for one value in the whole
// group (the `tasks` subgroup included), whichever subcommands declare it.
#include <cstdint>
#include <string>

#include "cmd/kit/flags.h"

namespace kt::cmd::reviews {

// Declared on the group itself: every review command accepts it.
inline constexpr FlagKey<std::string> kCycle{"cycle"};

inline constexpr FlagKey<std::string> kID{"id"};
inline constexpr FlagKey<std::string> kRevieweeMemberID{"reviewee-member-id"};
inline constexpr FlagKey<std::string> kMemberID{"member-id"};

// create-cycle
inline constexpr FieldKey<std::int64_t> kReviewCycleType{"review_cycle_type"};
inline constexpr FieldKey<std::string> kReviewPeriodStartDate{"review_period_start_date"};
inline constexpr FieldKey<std::string> kReviewPeriodEndDate{"review_period_end_date"};
inline constexpr FieldKey<std::string> kDueDateLaunch{"due_date_launch"};
inline constexpr FieldKey<std::string> kDueDateIndividualReviews{"due_date_individual_reviews"};
inline constexpr FieldKey<std::string> kDueDateManagerReviews{"due_date_manager_reviews"};
inline constexpr FieldKey<std::string> kDueDateSharing{"due_date_sharing"};
inline constexpr FieldKey<std::string> kDueDateSigning{"due_date_signing"};
inline constexpr FieldKey<std::string> kDueDateCalibration{"due_date_calibration"};
inline constexpr FieldKey<bool> kAddPeerReviews{"add_peer_reviews_same_manager",
                                                "add-peer-reviews"};
inline constexpr FieldKey<bool> kAddUpwardReviews{"add_upward_reviews"};

// answer-review
inline constexpr FieldKey<std::string> kAccomplishments{"accomplishments"};
inline constexpr FieldKey<std::string> kStrengths{"strengths"};
inline constexpr FieldKey<std::string> kOpportunities{"opportunities"};
inline constexpr FieldKey<std::int64_t> kDeliveryRating{"delivery_rating"};
inline constexpr FieldKey<std::int64_t> kBehaviourRating{"behaviour_rating"};
inline constexpr FieldKey<std::int64_t> kPerformanceRating{"performance_rating"};

}  // namespace kt::cmd::reviews

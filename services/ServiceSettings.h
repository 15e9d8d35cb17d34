#pragma once
// Account-specific values of the outside services: advert unit ids, the video network's game id, the
// second analytics service's keys, achievement and leaderboard ids and the social link targets. They
// belong to a build, not to a player, so a release build overrides them with compile definitions of the
// same name (for example -DQB_BANNER_VIEW_ID="ca-app-pub-..."). The defaults are placeholders that no
// real account uses; a desktop build runs with them as they are.
//
// None of these values is ever shown to the player, and the analytics keys are never written to the log.
#include <string_view>

#ifndef QB_BANNER_VIEW_ID
#define QB_BANNER_VIEW_ID "placeholder-banner-unit"
#endif
#ifndef QB_INTERSTITIAL_ID
#define QB_INTERSTITIAL_ID "placeholder-interstitial-unit"
#endif
#ifndef QB_VIDEO_ADS_GAME_ID
#define QB_VIDEO_ADS_GAME_ID "placeholder-video-game"
#endif
#ifndef QB_TOASTA_APPKEY
#define QB_TOASTA_APPKEY "placeholder-analytics-app-key"
#endif
#ifndef QB_TOASTA_COMPANYID
#define QB_TOASTA_COMPANYID "placeholder-analytics-company"
#endif
#ifndef QB_ACHIEVEMENT_TEN_SMALL_FISH
#define QB_ACHIEVEMENT_TEN_SMALL_FISH "placeholder-achievement-ten-small-fish"
#endif
#ifndef QB_ACHIEVEMENT_TEN_MEDIUM_FISH
#define QB_ACHIEVEMENT_TEN_MEDIUM_FISH "placeholder-achievement-ten-medium-fish"
#endif
#ifndef QB_ACHIEVEMENT_TEN_LARGE_FISH
#define QB_ACHIEVEMENT_TEN_LARGE_FISH "placeholder-achievement-ten-large-fish"
#endif
#ifndef QB_ACHIEVEMENT_FIRST_LITTLE_DRAGON
#define QB_ACHIEVEMENT_FIRST_LITTLE_DRAGON "placeholder-achievement-first-little-dragon"
#endif
#ifndef QB_ACHIEVEMENT_FIRST_DRAGON
#define QB_ACHIEVEMENT_FIRST_DRAGON "placeholder-achievement-first-dragon"
#endif
#ifndef QB_LEADERBOARD_BEST_SCORE
#define QB_LEADERBOARD_BEST_SCORE "placeholder-leaderboard-best-score"
#endif
#ifndef QB_LEADERBOARD_BEST_TURN
#define QB_LEADERBOARD_BEST_TURN "placeholder-leaderboard-best-turn"
#endif
#ifndef QB_SOCIAL_PAGE_URL
#define QB_SOCIAL_PAGE_URL "https://example.invalid/quellbrand"
#endif
#ifndef QB_SOCIAL_SHARE_ENDPOINT
#define QB_SOCIAL_SHARE_ENDPOINT "https://example.invalid/intent/share"
#endif
#ifndef QB_SHARED_WEB_ADDRESS
#define QB_SHARED_WEB_ADDRESS "https://example.invalid/quellbrand/play"
#endif
#ifndef QB_HOMEPAGE_URL
#define QB_HOMEPAGE_URL "https://example.invalid/quellbrand/home"
#endif
#ifndef QB_COMMUNITY_URL
#define QB_COMMUNITY_URL "https://example.invalid/quellbrand/community"
#endif
#ifndef QB_PRIVACY_URL
#define QB_PRIVACY_URL "https://example.invalid/quellbrand/privacy"
#endif
#ifndef QB_CLOUD_SLOT_NAME
#define QB_CLOUD_SLOT_NAME "quellbrand_profile"
#endif

namespace qb::ServiceSettings {

inline constexpr std::string_view BannerViewId = QB_BANNER_VIEW_ID;
inline constexpr std::string_view InterstitialId = QB_INTERSTITIAL_ID;
inline constexpr std::string_view VideoAdsGameId = QB_VIDEO_ADS_GAME_ID;
inline constexpr std::string_view ToastA_Appkey = QB_TOASTA_APPKEY;
inline constexpr std::string_view ToastA_COMPANYID = QB_TOASTA_COMPANYID;

inline constexpr std::string_view AchievementTenSmallFish = QB_ACHIEVEMENT_TEN_SMALL_FISH;
inline constexpr std::string_view AchievementTenMediumFish = QB_ACHIEVEMENT_TEN_MEDIUM_FISH;
inline constexpr std::string_view AchievementTenLargeFish = QB_ACHIEVEMENT_TEN_LARGE_FISH;
inline constexpr std::string_view AchievementFirstLittleDragon = QB_ACHIEVEMENT_FIRST_LITTLE_DRAGON;
inline constexpr std::string_view AchievementFirstDragon = QB_ACHIEVEMENT_FIRST_DRAGON;

inline constexpr std::string_view LeaderboardBestScore = QB_LEADERBOARD_BEST_SCORE;
inline constexpr std::string_view LeaderboardBestTurn = QB_LEADERBOARD_BEST_TURN;

/// The developer's social page (opened by the social buttons).
inline constexpr std::string_view SocialPageUrl = QB_SOCIAL_PAGE_URL;
/// The social network's web share endpoint; the text and language follow as query keys.
inline constexpr std::string_view SocialShareEndpoint = QB_SOCIAL_SHARE_ENDPOINT;
/// The web address that the share button sends.
inline constexpr std::string_view SharedWebAddress = QB_SHARED_WEB_ADDRESS;

/// The link buttons of the options screen's page window: the game's home page, its community board
/// and its privacy policy.
inline constexpr std::string_view HomepageUrl = QB_HOMEPAGE_URL;
inline constexpr std::string_view CommunityUrl = QB_COMMUNITY_URL;
inline constexpr std::string_view PrivacyUrl = QB_PRIVACY_URL;

/// The saved-game slot that holds the cloud copy of the profile.
inline constexpr std::string_view CloudSlotName = QB_CLOUD_SLOT_NAME;

}  // namespace qb::ServiceSettings

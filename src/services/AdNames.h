#pragma once
// The names of the game's ad placements, as the host bridge knows them. Placements marked
// "unused" are reserved by the bridge's configuration and not opened by the game.

namespace mb {

struct AdNames {
  // Rewarded videos.
  static constexpr const char* double_qtvk = "double_qtvk";        ///< ten times, standard level
  static constexpr const char* gold_qtvk = "gold_qtvk";            ///< ten times, bonus level
  static constexpr const char* level_win_qtvk = "level_win_qtvk";  ///< get the gift
  static constexpr const char* shop_qtvk = "shop_qtvk";            ///< coins in the skins panel
  static constexpr const char* pass_qtvk = "pass_qtvk";            ///< skip the level
  static constexpr const char* level_fail_qtvk = "level_fail_qtvk";  ///< unused
  static constexpr const char* Video_Gift = "gift_qtvk";             ///< unused
  static constexpr const char* Video_SkinUnlock = "skin";            ///< unused
  static constexpr const char* Video_BoxMoreKeys = "box_qtvk";       ///< unused
  // Full-screen ads ("plaques").
  static constexpr const char* Plaque_LevelWin = "level_win";   ///< the bonus offer accepted
  static constexpr const char* Plaque_LevelFail = "level_fail";  ///< unused
  static constexpr const char* Plaque_Exit = "exit_game";       ///< the back key
  /// The bonus-level reward declined; the bridge has no constant of its own for it.
  static constexpr const char* Plaque_GameWin = "game_win";
  static constexpr const char* Banner = "banner";
  static constexpr const char* Yuansheng = "yuans";  ///< unused
  /// Native ads in UI slots; the exit panel also opens it as a full-screen placement.
  static constexpr const char* LoadMsg = "load_msg";
};

}  // namespace mb

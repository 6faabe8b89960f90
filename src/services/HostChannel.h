#pragma once
// The distribution channel's own features, through the host bridge. Every call returns at
// once; pages and dialogs are the bridge's to show and close.

#include <string>

namespace mb {

class HostChannel {
 public:
  virtual ~HostChannel() = default;

  /// Called to tell channels apart; the game compares it with "vivo" and "oppo" only.
  virtual std::string GetChannelName() const = 0;

  /// Called by the privacy-policy buttons.
  virtual void ShowPrivacyPolicy() = 0;

  /// Called on the back key: does the channel have an exit dialog of its own?
  virtual bool IsExitDialogSupported() const = 0;

  /// Called on the back key when the channel has its own dialog; the dialog handles the
  /// player's answer itself.
  virtual void ShowExitDialog() = 0;

  /// Called by the more-games button.
  virtual void ShowMoreGames() = 0;

  /// Called when the player confirms leaving the game.
  virtual void QuitApplication() = 0;

  /// Called to show or hide the bridge's cross-promotion item.
  virtual void SetPromotionItemVisible(bool visible) = 0;
};

}  // namespace mb

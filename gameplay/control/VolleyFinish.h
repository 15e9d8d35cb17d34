#pragma once
// Finishing a long volley at once. Once a volley of an endless run has flown OFFER_SECONDS of game time, the
// player may have the rest of it played out on the spot: frames as long as the last one (the headless runner's
// are one fixed step each), with no input, nothing drawn and no sounds, back to back, until the volley is over. The
// board then shows exactly what waiting would have shown; the volley's run save, written when it was fired, is not
// touched meanwhile. Boss runs never offer it (their clock is part of the result).
namespace qb {

class PlayController;

class VolleyFinish {
 public:
  /// Game seconds a volley flies before its finish is offered.
  static constexpr double OFFER_SECONDS = 15.0;
  /// Game seconds of one finish at most: a volley still flying by then simply flies on.
  static constexpr double LIMIT_SECONDS = 600.0;

  /// The finish is on offer now.
  static bool Offered();
  /// Finishes the volley once the current frame is over (at once between frames); false when not offered.
  static bool Request();
  /// A finish is running its frames (or is queued to).
  static bool Busy();
  /// Frames the last finish ran.
  static int LastFrames();

 private:
  static void Run();
};

}  // namespace qb

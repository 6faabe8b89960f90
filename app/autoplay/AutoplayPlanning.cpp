// The autoplay player's choices: which kind of bead to sort next and the route of a stroke
// through the loose beads of that kind.

#include <cmath>
#include <cstddef>

#include "app/autoplay/Autoplayer.h"

namespace mb {
namespace {

constexpr int kStuckStrokes = 3;  ///< strokes in a row that brought nothing home
constexpr std::size_t kSeedSamples = 48;

float FlatDistance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool Loose(const BeadSeen& bead, int kind) {
  return bead.present && bead.kind == kind && !bead.home && !bead.returning && !bead.lifted;
}

}  // namespace

int Autoplayer::ChooseKind() {
  const int current = view_.Tube().kind;
  if (failedStrokes_ >= kStuckStrokes) {
    // Leave that kind for later.
    avoidKind_ = current;
    explore_ = true;
    failedStrokes_ = 0;
  }
  if (current != avoidKind_ && view_.CountLoose(current) > 0) return current;
  // The kind with most loose beads; an avoided one only when no other is left.
  int best = -1, bestCount = 0, fallback = -1;
  for (int kind : view_.Kinds()) {
    const int count = view_.CountLoose(kind);
    if (count == 0) continue;
    if (kind == avoidKind_) {
      fallback = kind;
    } else if (count > bestCount) {
      best = kind;
      bestCount = count;
    }
  }
  return best >= 0 ? best : fallback;
}

void Autoplayer::ChooseRoute(int kind) {
  const std::vector<BeadSeen>& beads = view_.Beads();
  const Vec3 tube = view_.Tube().position;
  route_.clear();
  visited_.assign(beads.size(), 0);
  // The first bead: where most loose beads of the kind lie close together (the nearer to
  // the tube the better); after failures, any loose bead at random.
  std::size_t candidates = 0;
  for (const BeadSeen& b : beads) candidates += Loose(b, kind) ? 1 : 0;
  if (candidates == 0) return;
  const std::size_t stride = candidates > kSeedSamples ? candidates / kSeedSamples : 1;
  int seed = -1;
  float bestScore = -1;
  const int pick = explore_ ? random_.Range(0, static_cast<int>(candidates)) : -1;
  explore_ = false;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < beads.size(); ++i) {
    if (!Loose(beads[i], kind)) continue;
    const std::size_t order = seen++;
    if (pick >= 0) {
      if (static_cast<int>(order) == pick) seed = static_cast<int>(i);
      continue;
    }
    if (order % stride != 0) continue;
    int near = 0;
    for (const BeadSeen& other : beads) {
      if (Loose(other, kind) && FlatDistance(other.position, beads[i].position) < settings_.gatherRadius) ++near;
    }
    const float score = static_cast<float>(near) - 0.05f * FlatDistance(beads[i].position, tube);
    if (score > bestScore) {
      bestScore = score;
      seed = static_cast<int>(i);
    }
  }
  if (seed < 0) return;
  // Greedy nearest-neighbour route from the tube through the beads around the first one.
  const Vec3 centre = beads[static_cast<std::size_t>(seed)].position;
  Vec3 from = tube;
  while (static_cast<int>(route_.size()) < settings_.routeLength) {
    int next = -1;
    float nearest = 0;
    for (std::size_t i = 0; i < beads.size(); ++i) {
      if (visited_[i] || !Loose(beads[i], kind)) continue;
      if (FlatDistance(beads[i].position, centre) > settings_.gatherRadius) continue;
      const float d = FlatDistance(beads[i].position, from);
      if (next < 0 || d < nearest) {
        next = static_cast<int>(i);
        nearest = d;
      }
    }
    if (next < 0) break;
    route_.push_back(next);
    visited_[static_cast<std::size_t>(next)] = 1;
    from = beads[static_cast<std::size_t>(next)].position;
  }
  // Marks were only for building the route; during the stroke they record arrivals.
  visited_.assign(beads.size(), 0);
}

int Autoplayer::NextWaypoint() const {
  const std::vector<BeadSeen>& beads = view_.Beads();
  for (int i : route_) {
    const auto k = static_cast<std::size_t>(i);
    if (k < beads.size() && !visited_[k] && Loose(beads[k], kind_)) return i;
  }
  return -1;
}

}  // namespace mb

#include "app/replay/ReplayRecorder.h"

#include <cstring>
#include <ostream>

#include "app/replay/GameFingerprint.h"
#include "engine/prefs/PrefStore.h"
#include "src/game/ContentLoader.h"
#include "src/game/GameScene.h"

#ifndef MAGBEAD_VERSION
#define MAGBEAD_VERSION "0.0.0"
#endif

namespace mb {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// The store says which type a key holds only through its defaults: a key of another type
/// reads as whatever default is asked for.
PrefValue TypedValue(const PrefStore& store, const std::string& key) {
  const int anInt = store.GetInt(key, 0);
  if (anInt == store.GetInt(key, 1)) return anInt;
  const float aFloat = store.GetFloat(key, 0.0f);
  if (SameBits(aFloat, store.GetFloat(key, 1.0f))) return aFloat;
  return store.GetString(key);
}

}  // namespace

PrefTable SnapshotPrefs(const PrefStore& store) {
  PrefTable table;
  for (const auto& [key, text] : store.Entries()) table[key] = TypedValue(store, key);
  return table;
}

std::string ContentHash(const std::string& contentDir) {
  ContentProblems problems;
  const ContentTexts texts = contentDir.empty() ? BundledContentTexts() : ReadContentDir(contentDir, problems);
  std::uint64_t hash = HashBytes("");
  for (const auto& [name, text] : texts) {
    // Lengths first, so that no two different sets of files hash the same bytes.
    hash = HashBytes(std::to_string(name.size()) + ":" + name + std::to_string(text.size()) + ":", hash);
    hash = HashBytes(text, hash);
  }
  return HexOf(hash);
}

std::string GameVersion() { return MAGBEAD_VERSION; }

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(const std::string& path, const ReplayStart& start,
                                                      GameWorld& world, std::string& error) {
  std::optional<ReplayWriter> writer = ReplayWriter::Open(path, start, error);
  if (!writer) return nullptr;
  return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(*writer), world));
}

ReplayRecorder::ReplayRecorder(ReplayWriter writer, GameWorld& world)
    : writer_(std::move(writer)), world_(world), attached_(true) {
  // After the game's input in the frame loop: by then the frame's events are all queued.
  world_.engine.AddSystem(*this);
  world_.input.SetPushWatcher([this](const InputEvent& event) { frame_.events.push_back(event); });
}

ReplayRecorder::~ReplayRecorder() { Detach(); }

void ReplayRecorder::Detach() {
  if (!attached_) return;
  attached_ = false;
  world_.input.SetPushWatcher({});
  world_.engine.RemoveSystem(*this);
}

void ReplayRecorder::BeginFrame(Engine& engine) {
  frame_.seconds = engine.GetFrameSeconds();
  writer_.AddFrame(frame_);
  frame_.events.clear();
}

bool ReplayRecorder::Finish(std::ostream& out, std::ostream& err) {
  if (!attached_) return false;
  Detach();
  const std::string fingerprint = GameFingerprint(world_);
  std::string error;
  if (!writer_.Finish(fingerprint, error)) {
    err << error << "\n";
    return false;
  }
  out << "recorded " << writer_.GetPath() << " (" << writer_.GetFrameCount() << " frames): " << fingerprint
      << std::endl;
  return true;
}

}  // namespace mb

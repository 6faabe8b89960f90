#pragma once
// Shared by the fuzz targets: a scratch folder for the files the readers open, and a quiet
// log (every message would otherwise go to stderr and slow the run down).

#include <cstddef>
#include <cstdint>
#include <string>

namespace mb::fuzz {

/// A folder under /tmp made once per process.
const std::string& ScratchDir();

/// Replaces the file at `path` by `size` bytes of `data`.
void WriteScratchFile(const std::string& path, const std::uint8_t* data, std::size_t size);

/// Sends the engine's log nowhere for the life of the process.
void SilenceLog();

}  // namespace mb::fuzz

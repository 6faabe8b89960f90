#pragma once
// A model's parts merged into one mesh with a color per vertex, so a skin object draws as
// one instance of one mesh however many parts it has.

#include <vector>

#include "engine/core/Model.h"
#include "engine/render/MeshData.h"

namespace mb {

/// The merged mesh of `parts` (see ModelPartData for the primitives). Parts whose
/// primitive is unknown are left out and named in `unknown` when given. Parts smaller
/// than a third of the model are built coarser: they cover few pixels.
MeshData BuildModelMesh(const std::vector<ModelPartData>& parts, MeshDetail detail,
                        std::vector<std::string>* unknown = nullptr);

}  // namespace mb

// ARTIFACT_INFO_LIST and GACHA_PROB_LIST, as the artifact catalogue reads them.
#include "FuzzSettings.h"
#include "artifacts/ArtifactDatabaseModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::ReadSettings(data, size, [](const std::string& text) { App::ArtifactDatabaseModel::UpdateArtifactTable(text); });
    return Fuzz::ReadSettings(data, size, [](const std::string& text) { App::ArtifactDatabaseModel::UpdateProbTable(text); });
}

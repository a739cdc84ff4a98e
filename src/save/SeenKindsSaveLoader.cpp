/*
 * Copies the seen kinds through the loader's `record`, which SaveData writes and LoadData refills.
 */
#include "save/SeenKindsSaveLoader.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(SeenKindsData, d) { d.Field("Kinds", &SeenKindsData::Kinds); }

void SeenKindsLoader::Save(const SeenKindsData& data) {
  record = data;
  SaveData();
}
SeenKindsData SeenKindsLoader::Load() {
  LoadData();
  return record;
}

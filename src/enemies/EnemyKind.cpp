/*
 * Turns a kind's name in a data file into a loaded, checked unit template. Reading an EnemyKind
 * resolves the template and passes its root through Problem, so a bad kind fails while its table
 * loads instead of at its first spawn. Reading an ExtraKind reads the whole record first, the
 * nested kind included, and then checks how the kind joins the spawns.
 */
#include "enemies/EnemyKind.h"

#include <cstdio>

#include "core/navigation/NavMeshAgent.h"
#include "core/registry/Declare.h"
#include "core/registry/FieldError.h"
#include "core/registry/ReadContext.h"
#include "enemies/Enemy.h"
#include "services/PoolObject.h"

Enemy* EnemyKind::Unit() const { return Template ? Template->GetComponent<Enemy>() : nullptr; }
NavMeshAgent* EnemyKind::Agent() const { return Template ? Template->GetComponent<NavMeshAgent>() : nullptr; }

// Returns the first problem found, as the tail of a sentence that the reader below completes with
// the kind's name and file.
std::string EnemyKind::Problem(const SceneObject& root) {
  if (!root.GetComponent<Enemy>()) return "its root object has no Enemy component";
  if (!root.GetComponent<PoolObject>()) return "its root object has no PoolObject component, so it cannot be pooled";
  const NavMeshAgent* agent = root.GetComponent<NavMeshAgent>();
  if (!agent) return "its root object has no NavMeshAgent component, so it cannot walk";
  // The negated test also catches a NaN speed.
  if (!(agent->Speed > 0)) {
    char speed[32];
    std::snprintf(speed, sizeof speed, "%g", static_cast<double>(agent->Speed));
    return std::string("component \"NavMeshAgent\", field \"Speed\": a kind's speed must be above 0, got ") + speed;
  }
  return {};
}

void FieldReader<EnemyKind>::Read(EnemyKind& out, const DataValue& v, ReadContext& context) {
  if (!v.IsString() || v.AsString().empty()) field_detail::Mismatch("a kind's name (a template in templates/enemies/)", v);
  const std::string& name = v.AsString();
  const std::string file = "templates/enemies/" + name + ".json";
  // Builds the record {"template": "enemies/Runner"} for the name "Runner", as if the file had
  // held a full template reference. Both values take the name's line and column, so errors can
  // point at the place in the table.
  DataValue reference = DataValue::Record();
  reference.SetPosition(v.Line(), v.Column());
  DataValue templateName = DataValue::String("enemies/" + name);
  templateName.SetPosition(v.Line(), v.Column());
  reference.Set("template", templateName);
  SceneObject* root = nullptr;
  try {
    root = context.ResolveObject(reference);
  } catch (const FieldError& e) {
    throw FieldError("the kind \"" + name + "\" has no usable template (" + file + "): " + e.what(), v);
  }
  if (std::string problem = EnemyKind::Problem(*root); !problem.empty())
    throw FieldError("the kind \"" + name + "\" (" + file + ") cannot spawn: " + problem, v);
  // Assigned only after every check has passed, so a failed read leaves out unchanged.
  out.Name = name;
  out.Template = root;
}

void FieldReader<ExtraKind>::Read(ExtraKind& out, const DataValue& v, ReadContext& context) {
  field_detail::ReadRecord(TypeKey::Of<ExtraKind>(), &out, v, context);
  // Looks at which keys the file wrote, not at the values read: an absent Rate and a Rate of 0
  // would look the same in out.
  const DataValue* rate = v.Find("Rate");
  const DataValue* share = v.Find("Share");
  if (rate && share)
    throw FieldError("a kind joins by \"Rate\" or by \"Share\", not both", ".Share", share->Line(), share->Column());
  if (!rate && !share) throw FieldError("a kind needs a \"Rate\" (a count-down) or a \"Share\" (of all spawns)", v);
  // A written share of 0 would make ByShare() false, and the spawner would then treat the kind as
  // one that joins by rate.
  if (share && !(out.Share > 0))
    throw FieldError("a share must be above 0 (it is the part of all spawns, up to 1)", ".Share", share->Line(),
                     share->Column());
}

CAROM_DECLARE(ExtraKind, d) {
  d.Access<EnemyKind>("Kind", [](ExtraKind& k) -> EnemyKind& { return k.Kind; })
      .Count("Rate", &ExtraKind::Rate, 1000000)
      .Field("Share", &ExtraKind::Share)
      .Range(0, 1);
}

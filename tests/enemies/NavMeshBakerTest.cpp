/*
 * Runs the level's navigation baker over one floor and checks that a surface it cannot build ends
 * up as a data failure naming that surface. Bake lays out the scene, wires the baker and takes one
 * step; the outcome is then read from the returned surface and from the failure the runtime has
 * stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/DataError.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "enemies/NavMeshBaker.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"

namespace {
// The baker's two surfaces over one floor; `floorRole` makes the floor walkable or not.
class NavMeshBakerTest : public RuntimeFixture {
 protected:
  NavMeshSurface* Bake(NavRole floorRole, float bigCellSize) {
    SceneObject* floor = runtime.CreateObject("Floor");
    floor->SetPosition({0, -0.5f, 0});
    auto* box = floor->AddComponent<BoxCollider>();
    box->SetSize({40, 1, 40});
    box->Nav = floorRole;
    SceneObject* small = runtime.CreateObject("Surfaces");
    SceneObject* big = runtime.CreateObject("BigSurfaces");
    small->AddComponent<NavMeshSurface>()->CellSize = 0.5f;
    auto* bigSurface = big->AddComponent<NavMeshSurface>();
    bigSurface->CellSize = bigCellSize;
    auto* baker = runtime.CreateObject("Baker")->AddComponent<NavMeshBaker>();
    // The fields must be set before the step, in which the baker builds its surfaces.
    DeclaredFields(*baker).Set("_navMeshSurface", small).Set("_navMeshSurfaceBigUnits", big);
    Step();
    return bigSurface;
  }
  std::string DataFailure() const {
    if (!runtime.DataFailure()) return {};
    // A stored exception can only be read by throwing it again. Empty text means no failure, so
    // another exception type gets a text of its own.
    try {
      std::rethrow_exception(runtime.DataFailure());
    } catch (const DataError& e) {
      return e.what();
    } catch (...) {
    }
    return "(not a DataError)";
  }
};

TEST_F(NavMeshBakerTest, ALevelWhoseSurfaceCannotBeBuiltIsBrokenDataNamingTheSurface) {
  // Neither surface has ground here; the message names the small one.
  Bake(NavRole::Obstacle, 0.5f);
  EXPECT_EQ(DataFailure(),
            "object \"Surfaces\": the level's navigation surface could not be built: no walkable collider to build on");
}

TEST_F(NavMeshBakerTest, ASurfaceWhoseGridWouldBeTooLargeStopsTheLevelInsteadOfBakingForMinutes) {
  // Cells of 0.001 over a 40 by 40 floor would make about 40000 by 40000, or 1.6 billion.
  const NavMeshSurface* big = Bake(NavRole::Walkable, 0.001f);
  EXPECT_FALSE(big->HasData());
  // rfind from position 0 matches just the beginning, leaving the grid's size out of the
  // comparison.
  EXPECT_EQ(DataFailure().rfind("object \"BigSurfaces\": the level's navigation surface could not be built: the surface "
                                "would be a grid of ", 0),
            0u)
      << DataFailure();
}

TEST_F(NavMeshBakerTest, ALevelWithBothSurfacesBuiltRuns) {
  EXPECT_TRUE(Bake(NavRole::Walkable, 0.5f)->HasData());
  EXPECT_EQ(DataFailure(), "");
}
}  // namespace

/*
 * Sets up a walled floor with obstacles and a base, then steps enemies and one bouncing shell over
 * it and totals hits and times. The constructor lays out the scene, Bake builds the navigation
 * surface, and Run comes last because paths and agents need that surface. In each tick Run spawns,
 * moves the enemies and the shell, steps physics and counts the touched enemies. New and arriving
 * enemies both go through Start, which draws from one seeded generator. Enemies follow the corners
 * they hold themselves, or in crowd mode leave the walking to a navigation agent.
 */
#include "arena_workload/Arena.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/navigation/Navigation.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/services/Log.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A crowd agent this close to the end of its path has arrived.
constexpr float kArrival = 0.5f;
}  // namespace

Arena::Arena(const ArenaSettings& settings) : _settings(settings), _random(settings.seed) {
  Log::SetConsole(false);
  // Floor: top at y = 0, x -40..40, z -20..140.
  AddBox("Floor", {0, -0.5f, 60}, {80, 1, 160}, 0)->GetComponent<BoxCollider>()->Nav = NavRole::Walkable;
  // Walls just outside the four edges, long enough to close the corners.
  for (auto [centre, size] : {std::pair<Vec3, Vec3>{{-40.5f, 2, 60}, {1, 6, 162}},
                              {{40.5f, 2, 60}, {1, 6, 162}},
                              {{0, 2, -20.5f}, {82, 6, 1}},
                              {{0, 2, 140.5f}, {82, 6, 1}}})
    AddBox("Wall", centre, size, kWallLayer)->GetComponent<BoxCollider>()->Nav = NavRole::Ignore;
  // Obstacles, 3 tall, as centre (x, z) and size (x by z).
  struct Block {
    float x, z, sx, sz;
  };
  for (Block b : {Block{0, 100, 28, 4}, Block{-24, 78, 20, 4}, Block{24, 78, 20, 4}, Block{0, 56, 24, 4},
                  Block{-22, 32, 16, 6}, Block{22, 32, 16, 6}})
    AddBox("Obstacle", {b.x, 1.5f, b.z}, {b.sx, 3, b.sz}, 0);
  // The base: x -6..6, z -18..-12; a goal, not part of the surface.
  _base = AddBox("Base", {0, 1, -15}, {12, 2, 6}, kBaseLayer)->GetComponent<BoxCollider>();
  _base->Nav = NavRole::Ignore;

  SceneObject* nav = _runtime.CreateObject("Navigation");
  _surface = nav->AddComponent<NavMeshSurface>();
  _surface->AgentRadius = 0.6f;
  _surface->AgentHeight = 2.0f;
  // This only ever raises the surface's limit; a default above the wanted number of enemies stays.
  _surface->MaxAgents = std::max(_surface->MaxAgents, settings.enemies);
  // Leaves out walls, base and enemies, so the floor and the obstacles, both on layer 0, are what
  // the surface is built from.
  _surface->LayerMask = ~(Physics::LayerBit(kWallLayer) | Physics::LayerBit(kBaseLayer) | Physics::LayerBit(kEnemyLayer));
  // A cosine and sine pair has length 1, so distances along the heading are true distances. The
  // angle of one radian is parallel to none of the walls.
  _heading = Vec3{std::cos(1.0f), 0, std::sin(1.0f)};
  _enemies.reserve(static_cast<size_t>(settings.enemies));
  _touched.reserve(kMaxHitsPerTick * 2);
}

Arena::~Arena() = default;

SceneObject* Arena::AddBox(const char* name, Vec3 centre, Vec3 size, int layer) {
  SceneObject* o = _runtime.CreateObject(name);
  o->SetPosition(centre);
  o->SetLayer(layer);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

bool Arena::Bake() {
  Clock::time_point start = Clock::now();
  bool built = _surface->Build();
  _bakeMs = MsSince(start);
  return built;
}

Vec3 Arena::DrawSpawnPoint() {
  // The top 24 bits of a draw fit a float exactly, and dividing by 2^24 gives 0 up to just under
  // 1. Each spawn point takes two draws, x first, so the seed fixes the sequence of points.
  auto unit = [&] { return static_cast<float>(_random() >> 8) * (1.0f / 16777216.0f); };
  float x = -35.0f + 70.0f * unit();
  float z = 120.0f + 15.0f * unit();
  return {x, 0, z};
}

void Arena::Start(Enemy& e) {
  Vec3 from = DrawSpawnPoint();
  // The goal is the point of the base box nearest to the spawn point, put on the floor: from (20,
  // 0, 130) it is (6, 0, -12).
  Vec3 goal = _base->ClosestPoint(from);
  goal.y = 0;
  if (e.agent) {
    e.agent->Warp(from);
    e.agent->SetDestination(goal);
    return;
  }
  e.position = from;
  e.next = 0;
  // With no corners, Walk finds nothing left to follow and calls Start again on the enemy's next
  // turn.
  if (!Navigation::CalculatePath(from, goal, 0, e.corners)) e.corners.clear();
  // Starting at the path's own first corner keeps the enemy on its path. Walk then passes that
  // corner at distance 0, using up none of its step.
  if (!e.corners.empty()) e.position = e.corners.front();
  e.object->SetPosition(e.position);
}

void Arena::Spawn() {
  auto e = std::make_unique<Enemy>();
  e->object = _runtime.CreateObject("Enemy");
  e->object->SetLayer(kEnemyLayer);
  auto* capsule = e->object->AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 1, 0});
  capsule->SetRadius(0.5f);
  capsule->SetHeight(2.0f);
  capsule->Nav = NavRole::Ignore;
  auto* body = e->object->AddComponent<Rigidbody>();
  // The enemy is placed by its agent or by SetPosition, so forces and gravity must not move it as
  // well.
  body->IsKinematic = true;
  body->UseGravity = false;
  if (_settings.crowd) {
    // As the game's units walk: quick to reach full speed, turning on the spot.
    e->agent = e->object->AddComponent<NavMeshAgent>();
    e->agent->Speed = kEnemySpeed;
    e->agent->Acceleration = 60;
    e->agent->AngularSpeed = 360;
    e->agent->Radius = 0.5f;
    e->agent->Height = 2.0f;
  } else {
    e->corners.reserve(16);
  }
  Start(*e);
  _enemies.push_back(std::move(e));
}

void Arena::Walk(Enemy& e) {
  if (e.agent) {
    if (e.agent->IsOnNavMesh() && e.agent->RemainingDistance() <= kArrival) {
      ++_recycled;
      Start(e);
    }
    return;
  }
  // One tick covers 6 / 60 = 0.1. With a corner 0.04 away, the remaining 0.06 is spent on the next
  // leg, so the speed holds round corners.
  float step = kEnemySpeed * kTick;
  while (step > 0 && e.next < e.corners.size()) {
    Vec3 to = e.corners[e.next];
    float d = Vec3::Distance(e.position, to);
    if (d <= step) {
      e.position = to;
      step -= d;
      ++e.next;
    } else {
      // Here d is greater than step, which is above 0, so the division is sound and the move stops
      // short of the corner.
      e.position = e.position + (to - e.position) * (step / d);
      step = 0;
    }
  }
  if (e.next >= e.corners.size()) {
    ++_recycled;
    Start(e);
    return;
  }
  e.object->SetPosition(e.position);
}

void Arena::CastLeg() {
  // The ray starts a little off the wall just hit, so that it does not meet that wall again. The
  // gap is added back because _legLeft is measured from the shell itself, and it keeps each leg
  // above zero, so the loop in MoveShell always uses up travel.
  constexpr float kStartGap = 0.001f;
  RaycastHit hit;
  if (Physics::Raycast(_shell + _heading * kStartGap, _heading, hit, Physics::Infinity, Physics::LayerBit(kWallLayer))) {
    _legLeft = hit.Distance + kStartGap;
    _legNormal = hit.Normal;
  } else {
    _legLeft = Physics::Infinity;  // out of the arena: flies on
  }
}

void Arena::MoveShell() {
  // Only the initial -1 is negative: after each tick the distance left is greater than zero.
  if (_legLeft < 0) CastLeg();
  float travel = kShellSpeed * kTick;
  while (travel >= _legLeft) {
    _shell = _shell + _heading * _legLeft;
    travel -= _legLeft;
    // Mirrors the heading at the wall and keeps its length: (0.54, 0, 0.84) against normal (-1, 0,
    // 0) becomes (-0.54, 0, 0.84).
    _heading = _heading - _legNormal * (2 * Vec3::Dot(_heading, _legNormal));
    CastLeg();
  }
  _shell = _shell + _heading * travel;
  _legLeft -= travel;
}

ArenaResult Arena::Run() {
  ArenaResult r;
  PhysicsWorld& physics = PhysicsWorld::Of(_runtime);
  NavigationWorld& navigation = NavigationWorld::Of(_runtime);
  const int64_t ticks = static_cast<int64_t>(_settings.seconds) * kTicksPerSecond;
  Clock::time_point start = Clock::now();
  // Both ends are included, so 120 seconds make 7201 ticks.
  for (int64_t tick = 0; tick <= ticks; ++tick) {
    if (tick % kSpawnInterval == 0 && static_cast<int>(_enemies.size()) < _settings.enemies) Spawn();
    if (_settings.crowd) navigation.Simulate(kTick);
    for (auto& e : _enemies) Walk(*e);
    MoveShell();
    // Everything has moved before physics steps, and the overlap query follows, so hits are
    // counted after the whole tick's movement.
    physics.Simulate(kTick);
    _touched.clear();
    Physics::OverlapSphere(_shell, 1.0f, _touched, Physics::LayerBit(kEnemyLayer));
    r.hits += std::min<int64_t>(static_cast<int64_t>(_touched.size()), kMaxHitsPerTick);
    r.enemyTicks += static_cast<int64_t>(_enemies.size());
    ++r.ticks;
  }
  r.wallMs = MsSince(start);
  r.bakeMs = _bakeMs;
  r.recycled = _recycled;
  r.alive = static_cast<int>(_enemies.size());
  return r;
}

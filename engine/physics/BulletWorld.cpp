#include "engine/physics/BulletWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btPoolAllocator.h>

#include "engine/physics/BulletBlocks.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/SpherePairContacts.h"

namespace mb {
namespace {

// Before main: every Bullet block is made and freed by the same allocator (see BulletBlocks.h).
[[maybe_unused]] const bool kBulletBlocksPooled = InstallBulletBlockPool();

constexpr float kRollingFriction = 0.02f;
// Fractions of the body's inner radius: CCD starts when a step moves it farther than
// kCcdThreshold, sweeping a sphere of kCcdSweep.
constexpr float kCcdThreshold = 0.5f;
constexpr float kCcdSweep = 0.8f;
// Below these speeds for two seconds a body may sleep (its whole island must). Bullet's own
// (0.8, 1.0) suit Earth's gravity; at the game's g = -100 resting beads jitter at up to about
// 1 unit/s. The linear speed stays under that of a bead rolling down a 3 degree slope (1.8
// units/s), which should roll on. The turning speed lets the flat beads of a settled pile
// rock on an edge at 3 to 6 rad/s for a step now and then (that kept a 1,000-bead pile
// awake); a rolling bead is held by the linear speed first (rolling at 1.5 units/s, a bead of
// radius 0.5 turns at 3 rad/s).
constexpr float kSleepLinear = 1.5f;
constexpr float kSleepAngular = 6.0f;

// Beads may rest this far inside each other (and the floor) before the solver pushes them
// apart. With none, the push-out of the slightest overlap kept the beads of a deep pile of
// flat beads shifting for more than a minute after 15 to 20 s of play (they slept within 40 s
// with it); a hundredth of the usual bead is not to be seen.
constexpr float kLinearSlop = 0.01f;

bool IsSphere(int type) { return type == SPHERE_SHAPE_PROXYTYPE; }

void UseMultiPointForNonSpheres(btCollisionDispatcher& dispatcher, btCollisionAlgorithmCreateFunc* func) {
  const int convexTypes[] = {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                             CYLINDER_SHAPE_PROXYTYPE};
  for (int a : convexTypes) {
    for (int b : convexTypes) {
      if (a == BOX_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) continue;  // box-box is multi-point
      if (IsSphere(a) || IsSphere(b)) continue;
      dispatcher.registerCollisionCreateFunc(a, b, func);
    }
  }
}

// Bullet scales each pair's contact breaking threshold by the size of its smaller shape: 0.02
// of a bead's bounding radius of 0.5 is 0.01, so a resting bead that turns by a fiftieth of a
// radian loses its contact points and, with them, the impulse the solver carried over from
// the last step (a quarter of all points of a resting pile of flat box beads were new every
// step, and it never slept). The plain 0.02 keeps them.
void KeepContactsOfSmallShapes(btCollisionDispatcher& dispatcher) {
  dispatcher.setDispatcherFlags(dispatcher.getDispatcherFlags() &
                                ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
}

}  // namespace

BulletWorld::BulletWorld() : BulletWorld(std::make_unique<ContactSolver>()) {}

BulletWorld::BulletWorld(std::unique_ptr<ContactSolver> solver)
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      pairs_(std::make_unique<ManifoldOrderedPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      solver_(std::move(solver)),
      depthSolver_(std::make_unique<btGjkEpaPenetrationDepthSolver>()),
      spherePair_(std::make_unique<SpherePairAlgorithm::CreateFunc>()) {
  auto multiPoint = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(depthSolver_.get());
  multiPoint->m_numPerturbationIterations = 3;
  multiPoint->m_minimumPointsPerturbationThreshold = 3;
  multiPointConvex_ = std::move(multiPoint);
  UseMultiPointForNonSpheres(*dispatcher_, multiPointConvex_.get());
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, spherePair_.get());
  KeepContactsOfSmallShapes(*dispatcher_);
  world_ = std::make_unique<BulletDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 config_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  world_->getSolverInfo().m_linearSlop = kLinearSlop;
  world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Step(float dt) {
  // All three arguments: the defaults would step 1/60 s whatever dt is.
  world_->stepSimulation(dt, 1, dt);
}

void BulletWorld::ReserveContactRoom(int bodies) {
  constexpr std::size_t kPairsPerBody = 10;
  // Islands, tree nodes and pairs at a new peak take their blocks from this room.
  constexpr std::size_t kStepRoomPerBody = 2048;
  const int count = std::max(bodies, 0);
  solver_->ReserveRows(count);
  world_->ReservePredictiveManifolds(count);
  ReservePairBlocks(static_cast<std::size_t>(count) * kPairsPerBody);
  // Last, so that none of the blocks above is cut from it.
  const std::size_t room = static_cast<std::size_t>(count) * kStepRoomPerBody;
  if (room <= reservedRoom_) return;
  AddBulletBlockRoom(room - reservedRoom_);
  reservedRoom_ = room;
}

void BulletWorld::ReservePairBlocks(std::size_t pairs) {
  const auto pooled = static_cast<std::size_t>(std::min(dispatcher_->getInternalManifoldPool()->getMaxCount(),
                                                        config_->getCollisionAlgorithmPool()->getMaxCount()));
  if (pairs <= pooled + reservedPairs_) return;
  const std::size_t more = pairs - pooled - reservedPairs_;
  // The pairs of beads, and of beads with the board: their manifolds and algorithms.
  for (const std::size_t bytes : {sizeof(btPersistentManifold), sizeof(btConvexConvexAlgorithm),
                                  sizeof(SpherePairAlgorithm), sizeof(btBoxBoxCollisionAlgorithm),
                                  sizeof(btSphereBoxCollisionAlgorithm)}) {
    AddBulletBlocks(bytes, more);
  }
  reservedPairs_ += more;
}

void BulletWorld::ResetHistory() {
  if (world_->getNumCollisionObjects() != 0) return;
  broadphase_->resetPool(dispatcher_.get());
  solver_->reset();
  RestoreNewPoolOrder(*dispatcher_->getInternalManifoldPool());
}

void ApplyBodyTuning(btRigidBody& body, const BodyTuning& tuning) {
  body.setFriction(tuning.friction);
  body.setRestitution(tuning.restitution);
  body.setRollingFriction(tuning.rolls ? kRollingFriction : 0.0f);
  body.setDamping(0, 0);  // drag is applied by the component layer, per second
  const float r = tuning.innerRadius > 0 ? tuning.innerRadius : 0.05f;
  body.setCcdMotionThreshold(kCcdThreshold * r);
  body.setCcdSweptSphereRadius(kCcdSweep * r);
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
}

}  // namespace mb

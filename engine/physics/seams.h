#pragma once
// Bodies sliding over a triangle mesh hit the seams between its triangles:
// the contact normal of an internal edge points sideways and stops them dead.
// Bullet corrects such contacts against the edge info of the mesh when this
// callback is installed and the mesh's object asks for it.
#include <btBulletCollisionCommon.h>

namespace engine::physics {

bool correctSeamContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart, int firstIndex,
                        const btCollisionObjectWrapper* second, int secondPart, int secondIndex);

}  // namespace engine::physics

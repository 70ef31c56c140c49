/*
 * Converts the shapes physics reports for a scene into bake obstacles, appending to the caller's
 * list without clearing it.
 */
#include "engine/nav/NavObstacleSource.h"

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

void GatherNavObstacles(Scene& scene, std::vector<NavObstacle>& out, NavObstacleGather options) {
    std::vector<ShapeInfo> shapes;
    Physics2D::GatherShapes(scene, shapes);
    for (const ShapeInfo& s : shapes) {
        // A shape with no collider is kept, as there is no object to ask about an agent.
        if (options.skipAgentColliders && s.collider && s.collider->gameObject().GetComponent<NavMeshAgent>()) {
            continue;
        }
        if (s.type == physics::ShapeType::Circle) {
            out.push_back(NavObstacle::MakeCircle(s.center, s.radius, s.isTrigger));
            continue;
        }
        // Corners run counter-clockwise from the box's own lower left: edges 0-1 and 0-3 are its sides.
        Vector2 side = s.corners[1] - s.corners[0], up = s.corners[3] - s.corners[0];
        // The width edge alone sets the angle: a side of (0, 4) gives 90 degrees and width 4.
        float angle = Mathf::Atan2(side.y, side.x) * Mathf::Rad2Deg;
        out.push_back(NavObstacle::MakeBox(s.center, {Magnitude(side), Magnitude(up)}, angle, s.isTrigger));
    }
}

}  // namespace engine

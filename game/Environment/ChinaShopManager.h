#pragma once
// The rope-puzzle level ("China Shop"): generates the puzzle from the spawn point when it starts and turns
// every point but the start into a post; every physics step it rebuilds the spider's rope budget from the
// starting budget plus the bonus of every fully looped post, and loads the win scene once all posts but one
// are looped at the same time.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "game/Environment/PuzzleGenerationSettings.h"

namespace engine::di {
class Resolver;
}
namespace Controllers::Player {
class RopePlayerComponent;
}
namespace DefaultNamespace::Controllers {
class TargetComponent;
}
namespace Managers {
class LevelManager;
class PlayerStats;
}  // namespace Managers

namespace DefaultNamespace::Environment {

class ChinaShopManager : public engine::Component {
    ENGINE_COMPONENT(ChinaShopManager)
public:
    using TargetComponent = DefaultNamespace::Controllers::TargetComponent;

    void Inject(engine::di::Resolver& resolver) override;
    void Start() override;
    void FixedUpdate() override;
    void Describe(engine::FieldVisitor& v) override;

    // For tests and the debug view.
    /// The posts this level made, in point order.
    const std::vector<engine::Ref<TargetComponent>>& AllPoints() const { return _allPoints; }
    /// Ids of posts, each once: those counted as looped in a step. Refilled every step, so a list that keeps
    /// its room rather than a set that would make a node for every post every step.
    class PostIds {
    public:
        bool contains(int id) const { return std::find(_ids.begin(), _ids.end(), id) != _ids.end(); }
        bool empty() const { return _ids.empty(); }
        size_t size() const { return _ids.size(); }
        void insert(int id) {
            if (!contains(id)) _ids.push_back(id);
        }
        void clear() { _ids.clear(); }

    private:
        std::vector<int> _ids;
    };
    /// Ids of the posts counted as looped in the last physics step.
    const PostIds& Passed() const { return _passed; }
    float InitialMaxRope() const { return _initialMaxRope; }
    /// Writable until the level starts (tests set up their puzzles here); shared with the puzzle afterwards.
    PuzzleGenerationSettings& GenerationSettings() { return _generationSettings; }

private:
    /// Makes one post per generated point but the start; false when the template gives no post.
    bool CreatePosts();
    /// Adds the bonus of every fully looped post on the rope to the budget, each post once.
    void AddLoopedPostBonuses();

    // Editor values.
    PuzzleGenerationSettings _generationSettings;
    /// The post template; its root carries a TargetComponent.
    engine::TemplateRef<TargetComponent> _thederPrefab;
    /// Scene loaded once the level is won.
    std::string _winLevel;

    Managers::PlayerStats* _player = nullptr;
    engine::di::Resolver* _objectResolver = nullptr;
    Managers::LevelManager* _levelManager = nullptr;
    engine::Ref<::Controllers::Player::RopePlayerComponent> _rope;
    float _initialMaxRope = 0.0f;
    std::vector<engine::Ref<TargetComponent>> _allPoints;
    PostIds _passed;
    /// Whether the start work ran to its end; the budget is left alone otherwise.
    bool _ready = false;
};

}  // namespace DefaultNamespace::Environment

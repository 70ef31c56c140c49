/*
 * Makes the game's component types known to the engine's shared registry, one Register call per
 * concrete type, grouped by role. The calls pass types only; objects come later, when scenes or
 * templates name them. It therefore has to run before data that uses these types is loaded. A new
 * component needs its header included above and a line in the matching group.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/Agents/AgentAnimator.h"
#include "game/Agents/AgentStats.h"
#include "game/Agents/AgentUI.h"
#include "game/Agents/BeeAgent.h"
#include "game/Agents/CaterpillarAgent.h"
#include "game/Agents/FlyAgent.h"
#include "game/Agents/TutorialWaypointMover.h"
#include "game/Agents/ShooterComponent.h"
#include "game/Agents/TrapActivator.h"
#include "game/Agents/WireCutterComponent.h"
#include "game/Agents/WorldFillSprite.h"
#include "game/Agents/RhinoAgent.h"
#include "game/Controllers/CommonStats.h"
#include "game/Controllers/Player/DistanceHurtController.h"
#include "game/Controllers/TargetComponent.h"
#include "game/Controllers/Player/MovementAnimationComponent.h"
#include "game/Controllers/Player/PlayerMovementController.h"
#include "game/Controllers/Player/TriggerController.h"
#include "game/Controllers/Player/PlayerSoundController.h"
#include "game/Controllers/Player/RopePlayerComponent.h"
#include "game/Controllers/Player/StatChangeComponent.h"
#include "game/Controllers/Player/TrapControllerComponent.h"
#include "game/DelayedFillBar.h"
#include "game/Environment/ChinaShopManager.h"
#include "game/Environment/EnvironmentGenerator.h"
#include "game/Environment/EnvironmentLifetimeScope.h"
#include "game/Environment/LevelDescription.h"
#include "game/Environment/RopePuzzleVisualizer.h"
#include "game/GameLifetimeScope.h"
#include "game/LevelTrigger.h"
#include "game/Managers/EndGameManager.h"
#include "game/Managers/FadeInManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LobbyLifetimeScope.h"
#include "game/Managers/MusicManager.h"
#include "game/Managers/NavMeshManager.h"
#include "game/Managers/PlayerManager.h"
#include "game/Managers/PlayerStats.h"
#include "game/Managers/SceneLifetimeScope.h"
#include "game/Managers/UIManager.h"
#include "game/Managers/VFXManager.h"
#include "game/Managers/WorldLifetimeScope.h"
#include "game/UI/BugCounterUI.h"
#include "game/UI/ChinaShopUI.h"
#include "game/UI/ControlsUI.h"
#include "game/UI/LevelDescriptionUI.h"
#include "game/UI/OnScreenControls.h"
#include "game/UI/WebAndJumpButton.h"
#include "game/Projectiles/Projectile.h"
#include "game/Trap.h"
#include "game/Utilities/SimpleTestMover.h"
#include "game/WireComponent.h"

// Defined at global scope, so each type is spelled with its full namespace. Those without a
// qualifier, such as WireComponent or LevelTrigger, are themselves global.
void RegisterGameComponents() {
    auto& registry = engine::ComponentRegistry::Instance();

    // Scopes
    registry.Register<DefaultNamespace::GameLifetimeScope>();
    // LobbyLifetimeScope derives from this scope and adds nothing, yet has its own line:
    // registration goes by exact type, not by base class.
    registry.Register<Managers::SceneLifetimeScope>();
    registry.Register<Managers::LobbyLifetimeScope>();
    registry.Register<Managers::WorldLifetimeScope>();
    registry.Register<DefaultNamespace::Environment::EnvironmentLifetimeScope>();

    // Managers
    registry.Register<Managers::GameManager>();
    // Registration alone does not make this one work: it needs the creature registry, LevelManager
    // and PlayerStats injected, and otherwise logs an error and never ends the level.
    registry.Register<Managers::EndGameManager>();
    // GameLifetimeScope takes this and GameManager from the hierarchy instead of constructing
    // them, so both have to be creatable from data.
    registry.Register<Managers::LevelManager>();
    registry.Register<Managers::VFXManager>();
    // Expects an Animator on its own object; without one StartFadeOut logs an error and completes
    // without a fade.
    registry.Register<Managers::FadeInManager>();
    registry.Register<Managers::PlayerManager>();
    registry.Register<Managers::NavMeshManager>();
    // Needs PlayerStats injected and a TriggerController beside it on the spider. If either is
    // absent, its Start returns before setting the volume or choosing a track.
    registry.Register<Managers::MusicManager>();

    // Records
    registry.Register<DefaultNamespace::Controllers::CommonStats>();
    // EndGameManager reads the spider's death from this record, but a creature's from the
    // CommonStats found on its object; a creature without CommonStats is left out of the count.
    registry.Register<Managers::PlayerStats>();
    registry.Register<Agents::AgentStats>();
    registry.Register<Controllers::Player::StatChangeComponent>();

    // Player
    registry.Register<DefaultNamespace::Controllers::Player::PlayerMovementController>();
    // MusicManager looks this up on the object that holds PlayerStats, so the two belong on the
    // same object.
    registry.Register<Controllers::Player::TriggerController>();
    registry.Register<Controllers::Player::MovementAnimationComponent>();
    registry.Register<Controllers::Player::PlayerSoundController>();
    registry.Register<Controllers::Player::RopePlayerComponent>();

    // Silk line
    registry.Register<WireComponent>();

    // Trap lines, shooters and the creatures' parts that meet the spider's lines
    registry.Register<DefaultNamespace::Trap>();
    registry.Register<Controllers::Player::TrapControllerComponent>();
    registry.Register<Agents::ShooterComponent>();
    registry.Register<Projectiles::Projectile>();
    registry.Register<Agents::TrapActivator>();
    registry.Register<Agents::WireCutterComponent>();

    // Level exits
    registry.Register<LevelTrigger>();

    // Utilities
    registry.Register<Utilities::SimpleTestMover>();

    // Creatures and posts
    registry.Register<Agents::FlyAgent>();
    registry.Register<Agents::TutorialWaypointMover>();
    registry.Register<Agents::BeeAgent>();
    registry.Register<Agents::CaterpillarAgent>();
    registry.Register<Agents::RhinoAgent>();
    registry.Register<Agents::AgentAnimator>();
    registry.Register<DefaultNamespace::Controllers::TargetComponent>();
    registry.Register<Controllers::Player::DistanceHurtController>();

    // Generated environments
    registry.Register<EnvironmentGenerator>();

    // The rope-puzzle level and its HUD
    registry.Register<DefaultNamespace::Environment::ChinaShopManager>();
    // Data can set its colours, size and switches, but not the puzzle, which is not among its
    // described fields. It draws nothing until SetCurrentPuzzle has been called.
    registry.Register<DefaultNamespace::Environment::RopePuzzleVisualizer>();
    registry.Register<DefaultNamespace::Environment::ChinaShopUI>();

    // HUD and touch controls
    registry.Register<DelayedFillBar>();
    registry.Register<Managers::UIManager>();
    // AgentUI and WorldFillSprite are global although their headers lie under game/Agents; folders
    // are no guide to the qualifier.
    registry.Register<AgentUI>();
    registry.Register<WorldFillSprite>();
    // This type and the five below share one namespace, though its header is in game/Environment
    // and theirs are in game/UI.
    registry.Register<DefaultNamespace::Environment::LevelDescription>();
    registry.Register<DefaultNamespace::Environment::LevelDescriptionUI>();
    registry.Register<DefaultNamespace::Environment::BugCounterUI>();
    registry.Register<DefaultNamespace::Environment::ControlsUI>();
    registry.Register<DefaultNamespace::Environment::OnScreenControls>();
    registry.Register<DefaultNamespace::Environment::WebAndJumpButton>();
}

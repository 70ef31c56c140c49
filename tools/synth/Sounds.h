#pragma once
// The game's sound effects, one recipe each.
#include <string>
#include <vector>

namespace synth {

struct SoundRecipe {
    const char* name;
    bool loop;                      ///< the first and last samples join without a seam
    std::vector<float> (*render)();  ///< mono samples at SampleRate
};

/// Every sound the game names, in the game's order.
const std::vector<SoundRecipe>& SoundRecipes();

/// Scales so the loudest sample reaches `peak`.
void Normalise(std::vector<float>& samples, float peak);

}  // namespace synth

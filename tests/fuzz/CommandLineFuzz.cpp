// The game's command line, one argument per line of the input.
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Fills argv[0], so the first line of the input becomes argv[1].
    std::vector<std::string> words{"spider-game"};
    std::string_view text = fuzz::Text(bytes, size);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);  // files end their last line
    // Allowing start to equal the size keeps an empty last argument: "a\n\n" gives "a" and "",
    // while empty input gives none.
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    // These pointers borrow from words, which must not change from here on.
    for (const std::string& word : words) argv.push_back(word.c_str());
    engine::ApplicationOptions options;
    std::ostringstream out, err;
    (void)ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
    return 0;
}

// Triangles bound for SDL's software renderer: cut where its 32-bit maths would go wrong, dropped off screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/SdlSoftwareTriangles.h"

using namespace engine;

namespace {

SDL_Vertex At(float x, float y, float u = 0, float v = 0) {
    SDL_Vertex vertex{};
    vertex.position = {x, y};
    vertex.tex_coord = {u, v};
    vertex.color = {255, 255, 255, 255};
    return vertex;
}

double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (b.position.y - a.position.y) * (c.position.x - a.position.x)) * 0.5;
}

struct Case {
    const char* what;
    SDL_Vertex a, b, c;
    SoftwareTriangleLimits limits;
    bool safeAsItIs;
    bool drawnAtAll;
};

// Every piece is safe, the winding is kept, and (for triangles wholly on screen) the pieces cover exactly
// the triangle and map the texture as it did.
TEST(SdlSoftwareTrianglesTest, PiecesAreSafeAndCoverTheTriangle) {
    const SoftwareTriangleLimits screen2560{2560, 1440, 1024};
    const Case cases[] = {
        {"a sprite-sized triangle", At(100, 100), At(300, 100, 1, 0), At(300, 300, 1, 1), screen2560, true, true},
        {"an 800-pixel tile of a 1024-pixel picture", At(0, 0), At(800, 0, 1, 0), At(800, 800, 1, 1), screen2560,
         false, true},
        {"the same tile untextured", At(0, 0), At(800, 0), At(800, 800), {2560, 1440, 0}, true, true},
        {"ground reaching 40,000 pixels past the screen", At(-40000, -40000), At(40000, -40000, 1, 0),
         At(40000, 40000, 1, 1), screen2560, false, true},
        {"wholly off screen", At(3000, 0), At(3500, 0), At(3500, 500), screen2560, true, false},
        {"a vertex at infinity", At(0, 0), At(INFINITY, 0), At(10, 10), screen2560, false, false},
        {"a vertex that is not a number", At(0, 0), At(NAN, 0), At(10, 10), screen2560, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsSafeForSoftware(c.a, c.b, c.c, c.limits), c.safeAsItIs);
        std::vector<SDL_Vertex> pieces;
        AppendSoftwareSafeTriangle(c.a, c.b, c.c, c.limits, pieces);
        ASSERT_EQ(pieces.size() % 3, 0u);
        EXPECT_EQ(!pieces.empty(), c.drawnAtAll);
        if (c.safeAsItIs && c.drawnAtAll) {
            EXPECT_EQ(pieces.size(), 3u) << "a safe triangle is left whole";
        }
        double area = 0;
        for (size_t i = 0; i < pieces.size(); i += 3) {
            const SDL_Vertex &p = pieces[i], &q = pieces[i + 1], &r = pieces[i + 2];
            EXPECT_TRUE(IsSafeForSoftware(p, q, r, c.limits)) << "piece " << i / 3;
            area += Area(p, q, r);
            // The texture coordinates follow the positions as they did on the whole triangle (u = x / 800
            // and v = y / 800 for the tiles).
            if (c.a.tex_coord.x == 0 && c.b.tex_coord.x == 1 && c.b.position.x == 800) {
                for (const SDL_Vertex* v : {&p, &q, &r}) {
                    EXPECT_NEAR(v->tex_coord.x, v->position.x / 800.0f, 1e-5f);
                    EXPECT_NEAR(v->tex_coord.y, v->position.y / 800.0f, 1e-5f);
                }
            }
        }
        bool wholeOnScreen = c.a.position.x >= 0 && c.b.position.x <= 2560 && c.c.position.y <= 1440;
        if (c.drawnAtAll && wholeOnScreen) {
            EXPECT_NEAR(area, Area(c.a, c.b, c.c), 1e-3 * Area(c.a, c.b, c.c));
        }
    }
}

TEST(SdlSoftwareTrianglesTest, AHugeTriangleCostsOnlyThePiecesNearTheScreen) {
    // A ground tile seen from very close: 200,000 pixels across. Pieces away from the screen are dropped,
    // so the count stays near what covers the screen.
    std::vector<SDL_Vertex> pieces;
    AppendSoftwareSafeTriangle(At(-100000, -100000), At(100000, -100000, 1, 0), At(100000, 100000, 1, 1),
                               {1280, 720, 4096}, pieces);
    EXPECT_FALSE(pieces.empty());
    EXPECT_LT(pieces.size() / 3, 20000u) << pieces.size() / 3 << " pieces";
}

}  // namespace

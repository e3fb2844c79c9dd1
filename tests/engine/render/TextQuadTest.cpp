/*
 * Builds text items that differ in one respect at a time and compares their quad keys, whole and
 * with the size taken off, so that a change of size can be told from a change of text, weight or
 * alignment.
 */
#include "engine/render/TextQuad.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/UIText.h"

namespace Engine {
namespace {

DrawItem Text(const std::string& text, float pixelsPerUnit, bool bold = false,
              TextAnchor anchor = TextAnchor::MiddleCenter) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    // Fixed, so only the scale below changes the drawn size: 1.5 pixels per unit makes it 30.
    item.fontSize = 20;
    item.bold = bold;
    item.anchor = anchor;
    item.toTarget = Affine2::Scale({pixelsPerUnit, pixelsPerUnit});
    return item;
}

std::string KeyOf(const DrawItem& item) {
    TextQuad quad;
    // A failure here is recorded but doesn't stop the test; the key is still returned.
    EXPECT_TRUE(TextQuad::For(item, quad));
    return quad.key;
}

TEST(TextQuadTest, TheSameTextAtAnotherSizeHasAnotherKeyButTheSameTextWithoutIt) {
    const std::string small = KeyOf(Text("Level 7", 1)), large = KeyOf(Text("Level 7", 1.5f));
    EXPECT_NE(small, large);
    EXPECT_EQ(TextQuad::WithoutSize(small), TextQuad::WithoutSize(large));
    // The shortened key must be a prefix, so the size has to come last.
    EXPECT_TRUE(small.starts_with(TextQuad::WithoutSize(small)));
}

TEST(TextQuadTest, AnotherTextWeightOrAlignmentIsAnotherTextWithoutTheSize) {
    const std::string plain = KeyOf(Text("Level 7", 1));
    // The last holds the key's separator, and what follows it there reads as a size.
    const std::string separated = std::string("Level 7") + '\x1f' + "20";
    for (const DrawItem& other :
         {Text("Level 8", 1), Text("Level 7", 1, true),
          Text("Level 7", 1, false, TextAnchor::UpperLeft), Text(separated, 1)})
        EXPECT_NE(TextQuad::WithoutSize(plain), TextQuad::WithoutSize(KeyOf(other)));
}

}  // namespace
}  // namespace Engine

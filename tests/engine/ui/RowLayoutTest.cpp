/*
 * Checks how a row layout centres its children, and how one row can take its child count from
 * another. Two rows of equal children are built, some children are hidden, and the anchored x
 * positions are compared after a frame or an explicit Refresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RowLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace kp {
namespace {

using test::UiTest;

class RowLayoutTest : public UiTest {
protected:
    // A row of `n` children 100 wide (the second 60 wide), 10 apart.
    RowLayout* MakeRow(const std::string& name, Canvas* canvas, int n, std::vector<GameObject*>& children) {
        GameObject* row = MakeElement(name, canvas, {0, 0}, {1000, 100});
        for (int i = 0; i < n; ++i)
            children.push_back(MakeElement(name + std::to_string(i), row->GetComponent<RectTransform>(), {0, 7},
                                           {i == 1 ? 60.f : 100.f, 50}));
        auto* layout = row->AddComponent<RowLayout>();
        layout->spacing = 10.f;
        return layout;
    }
    static std::vector<float> Xs(const std::vector<GameObject*>& children) {
        std::vector<float> out;
        for (GameObject* g : children) out.push_back(g->GetComponent<RectTransform>()->anchoredPosition().x);
        return out;
    }
};

TEST_F(RowLayoutTest, CentresTheShownChildrenOrCountsThoseOfAnotherRow) {
    Canvas* canvas = MakeCanvas("Canvas");
    std::vector<GameObject*> word, keys;
    MakeRow("word", canvas, 4, word);
    RowLayout* keyRow = MakeRow("keys", canvas, 4, keys);
    // The key row now takes its count from the shown children of the word row, whatever its own
    // children's state.
    keyRow->countFrom = word[0]->transform()->parent()->gameObject();
    word[3]->SetActive(false);
    Frames(1);
    // 100 + 10 + 60 + 10 + 100 = 280 wide, from -140.
    EXPECT_EQ(Xs(word), (std::vector<float>{-90, 0, 90, 0}));
    EXPECT_EQ(Xs(keys), Xs(word));
    // The row moves its children only sideways; their own height offset of 7 stays.
    EXPECT_EQ(word[0]->GetComponent<RectTransform>()->anchoredPosition().y, 7.f);

    keys[0]->SetActive(false);  // a used key keeps the others in their places
    Frames(1);
    EXPECT_EQ(Xs(keys), (std::vector<float>{-90, 0, 90, 0}));
    word[1]->SetActive(false);
    word[2]->SetActive(false);
    word[3]->SetActive(true);
    keyRow->Refresh();
    // Starting from -85, the centres are -85 + 50 = -35 and -85 + 110 + 30 = 55. The hidden first
    // key is placed too, while the last two keep their earlier 90 and 0.
    EXPECT_EQ(Xs(keys), (std::vector<float>{-35, 55, 90, 0})) << "two counted: the first two keys, 170 wide";
}

}  // namespace
}  // namespace kp

/*
 * Checks when a renderer draws with a shared material and when with a copy of its own. Shared
 * edits reach a renderer until its first material() call, which copies the material as it is at
 * that moment; from then on the two change apart until the renderer is given a shared material
 * again.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/core/Object.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"

namespace {

class MaterialTest : public EngineTest {
protected:
    MeshRenderer* MakeRenderer(std::shared_ptr<Material> shared) {
        auto* r = Make("body")->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Capsule();
        r->SetSharedMaterial(std::move(shared));
        return r;
    }
};

TEST_F(MaterialTest, RecolouringOneRenderersMaterialCopyNeverRecoloursAnother) {
    auto shared = std::make_shared<Material>("Body");
    shared->SetFloat("_Fill", 0);
    shared->SetColor("_Colour", {1, 0, 0, 1});
    MeshRenderer* a = MakeRenderer(shared);
    MeshRenderer* b = MakeRenderer(shared);

    auto& own = a->material();
    own->SetFloat("_Fill", 0.75f);
    own->SetColor("_Colour", {0, 1, 0, 1});
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "after the copy the renderer draws with it";
    EXPECT_EQ(own->name, "Body (Instance)");
    EXPECT_EQ(shared->GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // b is copied only here, after a's edits, and still gets the shared values 0 and red.
    EXPECT_EQ(b->material()->GetFloat("_Fill"), 0.0f);
    EXPECT_EQ(b->material()->GetColor("_Colour"), (Color{1, 0, 0, 1}));
    EXPECT_NE(b->material(), a->material());
}

TEST_F(MaterialTest, SharedMaterialEditsReachEveryRendererThatHasNoCopy) {
    auto shared = std::make_shared<Material>("Building");
    MeshRenderer* a = MakeRenderer(shared);
    MeshRenderer* b = MakeRenderer(shared);
    // Called for its side effect: b takes its copy before the shared colour is set.
    b->material();
    shared->SetColor("_Colour", {0, 0, 1, 1});
    EXPECT_EQ(a->sharedMaterial()->GetColor("_Colour"), (Color{0, 0, 1, 1}));
    // The copy was made without this property, and an unset colour reads as clear.
    EXPECT_EQ(b->sharedMaterial()->GetColor("_Colour"), Color::Clear()) << "b drew with its copy from before";

    b->SetSharedMaterial(shared);
    EXPECT_FALSE(b->hasOwnMaterial());
    EXPECT_NE(b->material(), shared) << "sharing again means the next material() copies again";

    auto swapped = std::make_shared<Material>("Marker");
    a->SetMaterial(swapped);
    EXPECT_EQ(a->material(), swapped) << "a material set as the renderer's own is not copied";
}

TEST_F(MaterialTest, UnsetPropertiesReadZeroAndARendererWithoutMaterialHasNoCopy) {
    Material m;
    EXPECT_EQ(m.GetFloat("_Emission"), 0.0f);
    // GetFloat cannot tell an unset property from a stored zero; HasFloat can.
    EXPECT_FALSE(m.HasFloat("_Emission"));
    m.SetFloat("_Emission", 2.5f);
    EXPECT_TRUE(m.HasFloat("_Emission"));
    m.SetMainColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(m.GetColor(Material::kMainColor), m.color());
    MeshRenderer* r = MakeRenderer(nullptr);
    // With nothing to copy, material() gives null instead of making an empty material.
    EXPECT_EQ(r->material(), nullptr);
}

}  // namespace

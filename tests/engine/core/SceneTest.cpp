/*
 * Exercises object life cycle, game time, search, scene loading and transform maths through the
 * one shared Runtime. Probe components write their callbacks into gCalls, and tests compare that
 * list with the sequence they expect, clearing it between stages. Time moves only when a test
 * calls Step with a number of seconds, which plays one frame, so work that waits for a frame, such
 * as a scene load, shows only after that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

// Shared by the probes of a test and outliving each of them, so that OnDestroy can still be
// recorded. SetUp empties it.
std::vector<std::string> gCalls;

// Records each callback as its id, a dot and the callback's name, in the order in which the engine
// makes the calls.
class Probe : public Component {
public:
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

// Destroys another object from its own update.
class Killer : public Component {
public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) Runtime::scene().Destroy(victim);
        // Forgotten after the first update, because the object is freed at the end of that frame
        // and a later update must not touch it.
        victim = nullptr;
    }
};

class SceneTest : public ::testing::Test {
protected:
    // The runtime outlives a single test, so it is reset on both sides: objects, time and scenes
    // from one test must not leak into the next.
    void SetUp() override {
        Runtime::Get().Reset();
        gCalls.clear();
    }
    void TearDown() override { Runtime::Get().Reset(); }
    Scene& scene() { return Runtime::scene(); }
};

}  // namespace

TEST_F(SceneTest, CallbacksRunInTheDocumentedOrder) {
    GameObject& g = scene().CreateGameObject("a");
    g.AddComponent<Probe>("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    // Start waits for the first step instead of running with Awake. A step of 0.02 is exactly one
    // fixed slice, hence a single FixedUpdate.
    Runtime::Get().Step(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update",
                                                "a.LateUpdate"}));
    gCalls.clear();
    g.SetActive(false);
    // The object is inactive during this step, so the step must add nothing between OnDisable and
    // OnEnable.
    Runtime::Get().Step(0.02f);
    g.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    gCalls.clear();
    scene().Destroy(&g);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, FixedStepsFollowGameTimeInSlicesOfTwentyMilliseconds) {
    scene().CreateGameObject("a").AddComponent<Probe>("a");
    auto fixedCount = [] {
        return std::count(gCalls.begin(), gCalls.end(), std::string("a.FixedUpdate"));
    };
    Runtime::Get().Step(0.05f);  // 2 steps, 0.01 carried over
    EXPECT_EQ(fixedCount(), 2);
    Runtime::Get().Step(0.01f);  // the carried 0.01 completes a third
    EXPECT_EQ(fixedCount(), 3);
    // A time scale of zero stops game time but not real time. Game time stays at 0.05 + 0.01 =
    // 0.06, real time reaches 0.06 + 0.1 = 0.16, and the frame still counts as the third.
    Time::SetTimeScale(0);
    Runtime::Get().Step(0.1f);
    EXPECT_EQ(fixedCount(), 3);
    EXPECT_FLOAT_EQ(Time::time(), 0.06f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.16f);
    EXPECT_EQ(Time::frameCount(), 3u);
}

TEST_F(SceneTest, TemplatesWakeOnlyOnceBuilt) {
    Template t{"Piece", [](GameObject& g) {
                   g.AddComponent<Probe>("t");
                   gCalls.push_back("built");
               }};
    // Awake is held back until the builder function has returned, so "built" comes first. The 90
    // degree turn about z carries the right vector from (1, 0) to (0, 1).
    GameObject& g = scene().Instantiate(t, {1, 2, 0}, {0, 0, 90});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"built", "t.Awake", "t.OnEnable"}));
    EXPECT_EQ(g.name, "Piece");
    EXPECT_EQ(g.transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(g.transform().right(), Vec2(0, 1));
}

TEST_F(SceneTest, DestroyedObjectsReadAsNullEverywhereAndWalkingStaysSafe) {
    GameObject& a = scene().CreateGameObject("a");
    GameObject& child = scene().CreateGameObject("child", &a.transform());
    Probe& p = child.AddComponent<Probe>("c");
    Ref<GameObject> refA(&a);
    Ref<Probe> refP(&p);
    // A copy taken before the destruction has to turn null as well, not just the reference it came
    // from.
    Ref<Probe> copy = refP;

    GameObject& killer = scene().CreateGameObject("killer");
    killer.AddComponent<Killer>().victim = &a;
    Runtime::Get().Step(0.02f);  // the killer's update destroys a, and its child with it

    EXPECT_TRUE(refA.IsNull());
    EXPECT_TRUE(refP.IsNull());
    EXPECT_TRUE(copy.IsNull());
    EXPECT_EQ(scene().FindObjectsOfType<Probe>().size(), 0u);
    EXPECT_EQ(scene().ObjectCount(), 1u);  // freed at the end of the frame
    // Another frame runs with the destroyed objects gone and the killer's victim cleared.
    Runtime::Get().Step(0.02f);
}

TEST_F(SceneTest, SearchAnswersLiveObjectsInCreationOrderAndByTag) {
    for (int i = 0; i < 5; ++i) {
        GameObject& g = scene().CreateGameObject("o" + std::to_string(i));
        g.AddComponent<Probe>(std::to_string(i));
        // Tags o0, o2 and o4. Destroying o1 below therefore shortens the list of probes to four
        // but leaves three hearts.
        if (i % 2 == 0) g.tag = "Heart";
    }
    scene().Destroy(scene().Find("o1"));
    std::vector<std::string> ids;
    for (Probe* p : scene().FindObjectsOfType<Probe>()) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "2", "3", "4"}));
    EXPECT_EQ(scene().FindGameObjectsWithTag("Heart").size(), 3u);
    EXPECT_EQ(scene().FindWithTag("Heart")->name, "o0");
    // An inactive object is passed over by the tag search, so the next heart in creation order
    // answers.
    scene().Find("o0")->SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Heart")->name, "o2");
}

TEST_F(SceneTest, PersistentObjectsSurviveASceneLoad) {
    int built = 0;
    SceneManager::Register(1, "Game", [&](Scene& s) {
        ++built;
        s.CreateGameObject("level");
    });
    GameObject& keep = scene().CreateGameObject("keep");
    scene().DontDestroyOnLoad(keep);
    scene().CreateGameObject("splash");
    SceneManager::LoadScene(1);
    EXPECT_NE(scene().Find("splash"), nullptr);  // loads at the next frame
    Runtime::Get().Step(0.02f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene().Find("splash"), nullptr);
    EXPECT_NE(scene().Find("keep"), nullptr);
    EXPECT_NE(scene().Find("level"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
}

TEST_F(SceneTest, TransformHierarchyComposesPositionRotationAndScale) {
    GameObject& parent = scene().CreateGameObject("p");
    parent.transform().SetLocalPosition({2, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = scene().CreateGameObject("c", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (2, 0), which gives (2, 2).
    EXPECT_EQ(child.transform().position(), Vec3(2, 2, 0));
    EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 90);
    // The same path backwards: the origin less (2, 0) is (-2, 0), turned back by 90 degrees it is
    // (0, 2), and divided by the scale of 2 it is (0, 1).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(child.transform().localPosition(), Vec3(0, 1, 0));
    // Leaving the parent keeps the place in the world, and the scale inherited from the parent
    // becomes the child's own.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(child.transform().lossyScale(), Vec3(2, 2, 1));
}

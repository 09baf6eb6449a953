/*
 * Checks how component types describe themselves to the registry, using an abstract base and two
 * concrete types that inherit its fields. The first test covers inheritance of field descriptions
 * and the defaults read from a lazily made object. The second follows a property with a refusing
 * setter through direct writes, copying, resetting and scene loading. Counters in the base class
 * make hidden work visible: one counts the objects constructed, the other the calls to the setter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneBuilder.h"
#include "engine/core/scene/SceneFile.h"

namespace {

// Raised by the base constructor, so it counts objects of each derived type too. It is never
// reset, and the first test expects zero, so that test must run before anything else makes a
// shape.
int g_shapesMade = 0;

// An abstract base with a plain field and a value behind a refusing setter.
class Shape : public engine::Component {
public:
    Shape() { ++g_shapesMade; }
    virtual float Area() const = 0;

    float outline() const { return outline_; }
    bool SetOutline(float width) {
        // Counted before the check, so a refused write still shows that the setter was reached.
        ++outlineWrites;
        if (width < 0.0f) return false;
        outline_ = width;
        return true;
    }

    std::string label = "shape";
    int outlineWrites = 0;

private:
    float outline_ = 1.0f;
};

class Square : public Shape {
public:
    // Runs after the base has set its own label, so only a real Square object can reveal the
    // default of square.
    Square() { label = "square"; }
    float Area() const override { return side * side; }
    float side = 2.0f;
};

class Disc : public Shape {
public:
    float Area() const override { return 3.0f * radius * radius; }
    float radius = 0.5f;
};

const engine::TypeRegistration<Shape> kShape("Test.Shape", [](auto& t) {
    // A property is read and written through the two member functions, while a field registered by
    // member pointer has no setter of its own to refuse a value.
    t.Property("outline", &Shape::outline, &Shape::SetOutline);
    t.Field("label", &Shape::label);
});
const engine::TypeRegistration<Square> kSquare("Test.Square", [](auto& t) {
    // The word template is required because t has a dependent type inside the generic lambda. The
    // base's fields are listed ahead of those added here.
    t.template Base<Shape>();
    t.Field("side", &Square::side);
});
const engine::TypeRegistration<Disc> kDisc("Test.Disc", [](auto& t) {
    t.template Base<Shape>();
    t.Field("radius", &Disc::radius);
});

// Keeps the order of AllFields, so the comparisons below check the order as well as the names.
std::vector<std::string> Names(const engine::TypeInfo& info) {
    std::vector<std::string> out;
    for (const engine::FieldInfo* f : info.AllFields()) out.push_back(f->name);
    return out;
}

TEST(TypeBuilderTest, AnAbstractBaseRegistersOnceAndEveryDerivedTypeInheritsItsFields) {
    // Registration made no object of any of these types.
    EXPECT_EQ(g_shapesMade, 0);
    const auto& registry = engine::TypeRegistry::Instance();
    const engine::TypeInfo* shape = registry.Find("Test.Shape");
    const engine::TypeInfo* square = registry.Find("Test.Square");
    const engine::TypeInfo* disc = registry.Find("Test.Disc");
    ASSERT_TRUE(shape && square && disc);
    EXPECT_FALSE(shape->create) << "an abstract type is never made";
    EXPECT_TRUE(square->create);
    EXPECT_EQ(Names(*square), (std::vector<std::string>{"outline", "label", "side"}));
    EXPECT_EQ(Names(*disc), (std::vector<std::string>{"outline", "label", "radius"}));
    // One description of the base fields serves both.
    EXPECT_EQ(square->FindField("outline"), shape->FindField("outline"));
    EXPECT_EQ(disc->FindField("label"), shape->FindField("label"));
    EXPECT_EQ(disc->FindField("side"), nullptr);

    // Defaults are the concrete type's own, read from one object of it made on first use.
    EXPECT_EQ(std::get<std::string>(square->DefaultOf(*square->FindField("label"))), "square");
    EXPECT_EQ(std::get<std::string>(disc->DefaultOf(*disc->FindField("label"))), "shape");
    // One Square and one Disc have been made by now. The later default reads must leave the count
    // at two, which shows that the object is kept and reused.
    EXPECT_EQ(g_shapesMade, 2);
    EXPECT_FLOAT_EQ(std::get<float>(square->DefaultOf(*square->FindField("outline"))), 1.0f);
    EXPECT_FLOAT_EQ(std::get<float>(square->DefaultOf(*square->FindField("side"))), 2.0f);
    EXPECT_EQ(g_shapesMade, 2);
    // No object of an abstract type can exist to read from, so its default holds no value even
    // though the field itself is known.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(shape->DefaultOf(*shape->FindField("label"))));
}

TEST(TypeBuilderTest, PropertyWritesGoThroughTheSetterOnEveryPath) {
    engine::Runtime runtime;
    engine::CaptureLogSink log;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find("Test.Square");
    // The description belongs to the base, but it is used below on a Square.
    const engine::FieldInfo* outline = info->FindField("outline");

    auto* square = engine::GameObject::Create("A")->AddComponent<Square>();
    EXPECT_TRUE(outline->set(*square, engine::FieldValue{3.0f}));
    EXPECT_EQ(square->outlineWrites, 1);
    EXPECT_FLOAT_EQ(std::get<float>(outline->get(*square)), 3.0f);
    // The setter refuses: the write reports it and nothing changes.
    EXPECT_FALSE(outline->set(*square, engine::FieldValue{-1.0f}));
    EXPECT_EQ(square->outlineWrites, 2);
    EXPECT_FLOAT_EQ(square->outline(), 3.0f);
    // A value of the wrong kind never reaches the setter.
    EXPECT_FALSE(outline->set(*square, engine::FieldValue{std::string("wide")}));
    EXPECT_EQ(square->outlineWrites, 2);

    // A copy and an editor reset write through it too.
    engine::GameObject* copy = engine::GameObject::Instantiate(square->gameObject());
    auto* copied = copy->GetComponent<Square>();
    EXPECT_FLOAT_EQ(copied->outline(), 3.0f);
    // The counter is not a registered field, so the copy starts from zero and the one write is the
    // copying itself. The source stands at two at this point.
    EXPECT_EQ(copied->outlineWrites, 1);
    engine::TypeRegistry::ResetFields(*square);
    EXPECT_FLOAT_EQ(square->outline(), 1.0f);
    // Two earlier attempts, one of them refused, plus the reset's own write make three. The label
    // goes back to the concrete type's default, not the base's.
    EXPECT_EQ(square->outlineWrites, 3);
    EXPECT_EQ(square->label, "square");

    // Scene data sets inherited fields through the same path; the abstract type itself is
    // left out with an error.
    auto file = engine::SceneFile::Parse(R"({"name": "Shapes", "objects": [
        {"name": "S", "components": [{"type": "Test.Square", "fields": {"outline": 0.25, "side": 4}}]},
        {"name": "X", "components": [{"type": "Test.Shape"}]}]})",
                                         "shapes.json");
    engine::Scene* scene = runtime.CreateScene("Shapes");
    // The result is false because of X alone. The load still goes on, so S is complete and can be
    // examined.
    EXPECT_FALSE(engine::SceneBuilder::LoadNow(file, scene));
    auto* loaded = scene->Find("S")->GetComponent<Square>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->outline(), 0.25f);
    EXPECT_EQ(loaded->outlineWrites, 1);
    EXPECT_FLOAT_EQ(loaded->side, 4.0f);
    EXPECT_TRUE(log.Contains("unknown component type Test.Shape"));
}

}  // namespace

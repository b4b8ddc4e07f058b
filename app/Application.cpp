#include "app/Application.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Shapes.h"
#include "engine/system/Alerts.h"

namespace zorvath {

using namespace engine;

std::shared_ptr<Application> Application::start(Engine& engine, const LaunchContext& context) {
    auto app = std::make_shared<Application>(engine);
    app->showPlaceholder();
    if (!context.storeProblem.empty()) engine.alerts().show("Zorvath", context.storeProblem, {"OK"}, {});
    return app;
}

Application::Application(Engine& engine) : engine_(engine) {}

// Until the screens exist: a title and a button that answers touches, so both front ends can be exercised.
void Application::showPlaceholder() {
    auto root = engine_.stage().root();
    auto sky = Rect::create(960, 640);
    sky->x = 480;
    sky->y = 320;
    sky->setFillColor(92, 160, 214);
    root->insert(sky);

    auto title = Text::create(engine_.fonts(), "Zorvath", "GROBOLD", 72);
    title->x = 480;
    title->y = 220;
    title->setTextColor(254, 245, 105);
    root->insert(title);

    auto button = Rect::create(260, 80, 14);
    button->x = 480;
    button->y = 400;
    button->setFillColor(189, 16, 7);
    button->strokeWidth = 4;
    button->setStrokeColor(60, 20, 10);
    root->insert(button);
    auto caption = Text::create(engine_.fonts(), "Tap me", "GROBOLD", 32);
    caption->x = 480;
    caption->y = 400;
    root->insert(caption);

    button->addTouchListener([this, button](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            button->setFillColor(120, 10, 4);
            engine_.stage().setFocus(button, e.id);
        } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            button->setFillColor(189, 16, 7);
            engine_.stage().setFocus(nullptr, e.id);
            if (e.phase == TouchPhase::Ended) engine_.audio().playSound("click.mp3");
        }
        return true;
    });
}

}  // namespace zorvath

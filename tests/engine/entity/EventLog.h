/*
 * Turns calls into strings of the form "name.event", such as "a.activate", in the order they
 * happen, so a test can compare a whole sequence at once. Components made through
 * LoggingEntity::add() write to their entity's log, which shows the order between the two.
 */
#pragma once

#include "engine/entity/Component.h"
#include "engine/entity/Entity.h"

#include <string>
#include <vector>

// Entities and components that write what is called on them into a shared log.
using EventLog = std::vector<std::string>;

class LoggingComponent : public trelis::Component {
public:
    LoggingComponent(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    // The log is held by reference and written even here, so it must outlive the component.
    ~LoggingComponent() override { log_.push_back(name_ + ".destroy"); }
    void update() override { log_.push_back(name_ + ".update"); }

protected:
    void activate() override { log_.push_back(name_ + ".activate"); }
    void deactivate() override { log_.push_back(name_ + ".deactivate"); }

private:
    EventLog& log_;
    std::string name_;
};

class LoggingEntity : public trelis::Entity {
public:
    explicit LoggingEntity(EventLog& log, std::string name = "e")
        : log_(log), name_(std::move(name)) {}
    ~LoggingEntity() override { log_.push_back(name_ + ".destroy"); }

    // The entity takes ownership; the returned pointer is only for access.
    LoggingComponent* add(const std::string& component) {
        return addComponent(std::make_unique<LoggingComponent>(log_, component));
    }

protected:
    void onUpdate() override { log_.push_back(name_ + ".onUpdate"); }
    void onActivate() override { log_.push_back(name_ + ".onActivate"); }
    void onDeactivate() override { log_.push_back(name_ + ".onDeactivate"); }

private:
    EventLog& log_;
    std::string name_;
};

// A behaviour that records its lifecycle calls into a shared journal.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace kp::test {

struct Journal {
    std::vector<std::string> calls;
    void Add(const std::string& who, const char* what) { calls.push_back(who + "." + what); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& c : calls) n += c == entry;
        return n;
    }
};

class Probe : public Behaviour {
public:
    Probe(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
    void Awake() override { j_.Add(id_, "Awake"); }
    void OnEnable() override { j_.Add(id_, "OnEnable"); }
    void Start() override { j_.Add(id_, "Start"); }
    void Update() override { j_.Add(id_, "Update"); }
    void FixedUpdate() override { j_.Add(id_, "FixedUpdate"); }
    void LateUpdate() override { j_.Add(id_, "LateUpdate"); }
    void OnDisable() override { j_.Add(id_, "OnDisable"); }
    void OnDestroy() override { j_.Add(id_, "OnDestroy"); }

private:
    Journal& j_;
    std::string id_;
};

// The journal outlives the world, which records OnDisable/OnDestroy while it is torn down.
class JournalWorldTest : public WorldTest {
protected:
    ~JournalWorldTest() override { world.reset(); }
    Journal j;
};

}  // namespace kp::test

#include "app/RunnerInput.h"

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "engine/core/World.h"

namespace kp {
namespace {

RunnerInput::Emit g_emit;

bool ParseArg(World& w, ArgKind kind, const std::string& text, Arg& out) {
    try {
        std::size_t used = 0;
        switch (kind) {
            case ArgKind::Int: {
                long long v = std::stoll(text, &used);
                if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
                out = static_cast<int>(v);
                return true;
            }
            case ArgKind::Float: {
                float v = std::stof(text, &used);
                if (used != text.size()) return false;
                out = v;
                return true;
            }
            case ArgKind::Bool:
                if (text != "true" && text != "false") return false;
                out = text == "true";
                return true;
            case ArgKind::Text:
                out = text;
                return true;
            case ArgKind::Object: {
                GameObject* g = w.Find(text, true);
                if (!g) return false;
                out = g;
                return true;
            }
        }
    } catch (...) {
    }
    return false;
}

}  // namespace

void RunnerInput::InstallTraceHooks(Emit emit) { g_emit = std::move(emit); }

Behaviour* RunnerInput::FindBehaviour(World& w, const std::string& className, const std::string& path) {
    if (!path.empty()) {
        GameObject* g = w.Find(path, true);
        if (!g) return nullptr;
        for (const auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroyRequested() && b->Class().name() == className)
                return b;
        return nullptr;
    }
    Behaviour* inactive = nullptr;
    Behaviour* found = nullptr;
    w.Walk([&](GameObject& g) {
        if (found) return;
        for (const auto& c : g.components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->IsDestroyRequested() || b->Class().name() != className) continue;
            if (g.activeInHierarchy()) {
                found = b;
                return;
            }
            if (!inactive) inactive = b;
        }
    });
    return found ? found : inactive;
}

bool RunnerInput::Call(World& w, const std::string& target, const std::string& opName,
                       const std::vector<std::string>& args, std::string& error) {
    std::string cls = target, path;
    if (auto at = target.find('@'); at != std::string::npos) {
        cls = target.substr(0, at);
        path = target.substr(at + 1);
    }
    Behaviour* b = FindBehaviour(w, cls, path);
    if (!b) {
        error = path.empty() ? "no live instance of class " + cls : "no " + cls + " on object " + path;
        return false;
    }
    const Operation* op = b->Class().Find(opName);
    if (!op) {
        error = "class " + cls + " has no operation " + opName;
        return false;
    }
    if (op->args.size() != args.size()) {
        error = cls + "." + opName + " takes " + std::to_string(op->args.size()) + " arguments";
        return false;
    }
    std::vector<Arg> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ParseArg(w, op->args[i], args[i], values[i])) {
            error = cls + "." + opName + ": argument " + std::to_string(i + 1) + " is not a " +
                    std::string(ArgKindName(op->args[i])) + ": " + args[i];
            return false;
        }
    }
    bool ok = true;
    w.Guarded(b, "call", [&] { ok = op->invoke(*b, values); });
    if (!ok) error = cls + "." + opName + ": the call failed";
    return ok;
}

void RunnerInput::Attach(World&) {}

bool RunnerInput::Input(ScriptRunner&, const std::string& cmd, const std::vector<std::string>&, std::string& error) {
    error = cmd + ": input is not wired into the runner yet";
    return false;
}

}  // namespace kp

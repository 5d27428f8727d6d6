#pragma once
// One component of type T per scene, found or made on first use. Managers and settings models derive
// from it (class SoundManager : public SceneSingleton<SoundManager>). The per-type records (instance,
// IsAwakened, IsStarted, IsDestroyed) live in the running scene, so each test's scene starts clean.
// Derived classes hook SingletonAwakened/SingletonStarted/SingletonDestroyed rather than
// Awake/Start/OnDestroy, which the singleton form uses itself.

#include <cstdint>
#include <string>

#include "engine/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"

namespace App {

template <class T>
class SceneSingleton : public Engine::Component {
public:
    bool isDontDestroy = true;
    bool printTrace = false;

    // The instance of the running scene: the registered one, else the first component of type T in
    // the scene, else a new one on a new object "__T (Singleton)". Null once the instance has been
    // destroyed.
    static T* Instance() {
        auto* scene = Engine::Scene::CurrentOrNull();
        if (!scene) return nullptr;
        Record& r = RecordOf(*scene);
        if (r.instance) return r.instance;
        if (r.IsDestroyed) return nullptr;
        if (T* found = scene->FindComponent<T>(true)) {
            r.instance = found;
            return found;
        }
        auto& object = scene->CreateObject("__" + TypeName<T>() + " (Singleton)");
        T& made = object.template AddComponent<T>();
        r.instance = &made;
        return &made;
    }
    // The instance of the running scene when there is one (registered, else found in the scene), never
    // making one; null when there is none.
    static T* Existing() {
        auto* scene = Engine::Scene::CurrentOrNull();
        if (!scene) return nullptr;
        Record& r = RecordOf(*scene);
        if (r.instance || r.IsDestroyed) return r.instance;
        if (T* found = scene->FindComponent<T>(true)) r.instance = found;
        return r.instance;
    }
    static bool IsAwakened() { return Current().IsAwakened; }
    static bool IsStarted() { return Current().IsStarted; }
    static bool IsDestroyed() { return Current().IsDestroyed; }

protected:
    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    // A second component of the type was made: by default it is switched off and left alone.
    virtual void NotifyInstanceRepeated() { SetEnabled(false); }

    void PrintLog(const std::string& message) const { Print(Engine::LogLevel::INFO, message); }
    void PrintWarn(const std::string& message) const { Print(Engine::LogLevel::WARNING, message); }
    void PrintError(const std::string& message) const { Print(Engine::LogLevel::ERROR, message); }

    void Awake() override {
        Record& r = Current();
        T* self = static_cast<T*>(this);
        if (!r.instance) {
            r.instance = self;
        } else if (r.instance != self) {
            PrintWarn(Engine::TextFormat::Format("[{0}] another instance on {1}: keeping the first", TypeName<T>(),
                                                 gameObject().name()));
            NotifyInstanceRepeated();
            return;
        }
        if (!r.IsAwakened) {
            PrintLog(Engine::TextFormat::Format("[{0}] awakened on {1}", TypeName<T>(), gameObject().name()));
            SingletonAwakened();
            r.IsAwakened = true;
        }
    }

    void Start() override {
        Record& r = Current();
        if (r.instance != static_cast<T*>(this) || r.IsStarted) return;
        PrintLog(Engine::TextFormat::Format("[{0}] started on {1}", TypeName<T>(), gameObject().name()));
        SingletonStarted();
        r.IsStarted = true;
    }

    void OnDestroy() override {
        Record& r = Current();
        if (r.instance != static_cast<T*>(this)) return;
        r.IsDestroyed = true;
        r.instance = nullptr;
        PrintLog(Engine::TextFormat::Format("[{0}] destroyed on {1}", TypeName<T>(), gameObject().name()));
        SingletonDestroyed();
    }

private:
    struct Record {
        T* instance = nullptr;
        bool IsAwakened = false;
        bool IsStarted = false;
        bool IsDestroyed = false;
    };
    static Record& Current() { return RecordOf(scene()); }
    // The scene's record, remembered for the scene last asked about: managers and stores are looked up
    // many times a frame (every fit test of every tile), nearly always in the same scene. The serial
    // tells a new scene made at the address of a gone one apart.
    static Record& RecordOf(Engine::Scene& s) {
        struct Last {
            const Engine::Scene* scene = nullptr;
            uint64_t serial = 0;
            Record* record = nullptr;
        };
        static Last last;
        if (last.scene != &s || last.serial != s.Serial()) last = {&s, s.Serial(), &s.singletons().template GetOrCreate<Record>()};
        return *last.record;
    }
    static Engine::Scene& scene() { return Engine::Scene::Current(); }

    void Print(Engine::LogLevel level, const std::string& message) const {
        if (!printTrace) return;
        auto& s = Engine::Scene::Current();
        Engine::Log::Write(level, Engine::TextFormat::Format("<b>[{0}][{1}] {2} </b>", s.time().frameCount,
                                                             UpperCase(TypeName<T>()), message));
    }
    static std::string UpperCase(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
};

}  // namespace App

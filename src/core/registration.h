#pragma once
// A handle on something registered with a longer-lived object (a menu
// command's handler, a tick step, a question tag): dropping the handle takes
// the registration back. A feature keeps its handles, so whatever it
// registered goes away with it, and nothing calls into a feature that is gone.

#include <functional>
#include <utility>
#include <vector>

class [[nodiscard]] Registration
{
public:
    Registration() = default;
    explicit Registration(std::function<void()> release)
        : m_release(std::move(release))
    {
    }
    Registration(Registration&& other) noexcept
        : m_release(std::exchange(other.m_release, {}))
    {
    }
    Registration& operator=(Registration&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_release = std::exchange(other.m_release, {});
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { reset(); }

    // Takes the registration back now (once).
    void reset()
    {
        if (auto release = std::exchange(m_release, {}))
            release();
    }
    // False for a registration that was refused (or already taken back).
    explicit operator bool() const { return static_cast<bool>(m_release); }

private:
    std::function<void()> m_release;
};

// The handles of one owner; taken back in the reverse order of adding.
class Registrations
{
public:
    Registrations() = default;
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;
    ~Registrations() { clear(); }

    void add(Registration r) { m_list.push_back(std::move(r)); }
    Registrations& operator<<(Registration r)
    {
        add(std::move(r));
        return *this;
    }
    void clear()
    {
        while (!m_list.empty()) {
            m_list.back().reset();
            m_list.pop_back();
        }
    }

private:
    std::vector<Registration> m_list;
};

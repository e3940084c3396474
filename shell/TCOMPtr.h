#pragma once

// An owning interface pointer: holds one reference of what it points to.
template <class T>
class TCOMPtr
{
public:
    TCOMPtr() = default;
    // Takes over a reference the caller already holds (a fresh creation's).
    static TCOMPtr adopt(T* p)
    {
        TCOMPtr r;
        r.m_p = p;
        return r;
    }
    TCOMPtr(const TCOMPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ~TCOMPtr() { release(); }

    TCOMPtr& operator=(const TCOMPtr& other)
    {
        if (this == &other)
            return *this;
        release();
        m_p = other.m_p;
        if (m_p)
            m_p->AddRef();
        return *this;
    }

    // The new pointer gains its reference before the old one loses its own, so that
    // assigning an object that only this pointer keeps alive cannot end it.
    TCOMPtr& operator=(T* p)
    {
        if (p == m_p)
            return *this;
        if (p)
            p->AddRef();
        release();
        m_p = p;
        return *this;
    }

    // Drops the held reference; the field is cleared before the release, so that
    // whatever the release sets off sees no pointer here.
    void release()
    {
        T* old = m_p;
        m_p = nullptr;
        if (old)
            old->Release();
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a safe-file call gives back: the value it made (an opened folder or file, the bytes
// read), or why it could not.
#pragma once

#include "filefault.h"

#include <utility>
#include <variant>

namespace platform {

template <typename T> class FileResult {
public:
    FileResult(T value)
        : m_held(std::move(value)) {}
    FileResult(FileFault fault)
        : m_held(std::move(fault)) {}

    explicit operator bool() const { return std::holds_alternative<T>(m_held); }
    T& operator*() { return std::get<T>(m_held); }
    const T& operator*() const { return std::get<T>(m_held); }
    T* operator->() { return &std::get<T>(m_held); }
    const T* operator->() const { return &std::get<T>(m_held); }
    // Only when there is no value.
    const FileFault& fault() const { return std::get<FileFault>(m_held); }
    // The fault, or none when there is a value.
    FileStatus status() const { return *this ? FileStatus() : FileStatus(fault()); }

private:
    std::variant<T, FileFault> m_held;
};

} // namespace platform

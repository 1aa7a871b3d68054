// Where this user's control registry lives. Everything that reads or changes it asks here
// (register-control, the library's own registration export, the program's lookup of the
// picker), so a registration is always found where it was made.
#pragma once

#include <QString>
#include <optional>

namespace dayplate {

// <configuration folder>/inproc-controls/registry.txt, the configuration folder being the
// one the base-directory rules name: XDG_CONFIG_HOME when it holds an absolute path, else
// $HOME/.config. A relative XDG_CONFIG_HOME is invalid by those rules and ignored: taken
// below the working folder, it would put a registration made in one folder where a program
// started in another never looks. So is a HOME that is not an absolute path (empty, unset or
// relative): the home the password database gives the real user's account is taken instead.
// Nothing, with why, when there is none either: the registry is nowhere, rather than in the
// root folder or the working one. Nothing, with why, when the folder's name is not UTF-8: a
// registry path is held as text, which cannot spell it, and a decoded name would be another
// folder, one the user never named.
std::optional<QString> UserRegistryPath(QString* failure);

}  // namespace dayplate

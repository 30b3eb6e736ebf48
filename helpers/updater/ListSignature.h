#pragma once
// The update list's signature "updatelist.csv.sig": an Ed25519 signature (64 bytes) over the
// list's exact bytes, checked against the program's built-in public key before any entry is
// read.

#include <string>
#include <string_view>

namespace fenwold {

// The public key Fenwold trusts, as PEM text (a file of the source tree, built in).
const std::string& BuiltInUpdateKey();

// True when signature is a valid Ed25519 signature of bytes under the PEM public key.
bool VerifyListSignature(std::string_view bytes, std::string_view signature, const std::string& strPublicKeyPem);

}  // namespace fenwold

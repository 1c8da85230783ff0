/*
 * Keeps users and roles in two SQLite tables as PBKDF2-HMAC-SHA256 hashes and checks passwords
 * against them. Store writes a fresh random salt and hash under the folded name, replacing any
 * earlier entry; a role without password gets NULL columns instead. CheckLogin and CheckRole read
 * back the stored salt, hash and iteration count and recompute the hash through Matches.
 * CreateTables must run before the setters, while CheckLogin first probes for the user table, so a
 * database without one simply refuses the login.
 */
#include "platform/data/sqlite/UserStore.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/SqliteStatement.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <vector>

namespace oracle_bridge {
namespace {

constexpr int kIterations = 20000;
constexpr int kSaltSize = 16;
constexpr int kHashSize = 32;

using Bytes = std::vector<unsigned char>;

Bytes Hash(const std::string& password, const Bytes& salt, int iterations)
{
    Bytes out(kHashSize);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashSize, out.data()) != 1)
        throw EDatabaseError("password hashing failed");
    return out;
}

Bytes Column(sqlite3_stmt* st, int col)
{
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, col));
    // A NULL blob gives an empty vector, which Matches then rejects by its length check.
    return p ? Bytes(p, p + sqlite3_column_bytes(st, col)) : Bytes();
}

bool Matches(const std::string& password, const Bytes& salt, const Bytes& hash, int iterations)
{
    // Recomputes with the entry's own iteration count, or with kIterations when the stored count
    // is zero or less.
    const Bytes computed = Hash(password, salt, iterations > 0 ? iterations : kIterations);
    // Lengths are compared first because a stored hash may differ in size; CRYPTO_memcmp then
    // takes the same time wherever the bytes differ.
    return hash.size() == computed.size() && CRYPTO_memcmp(hash.data(), computed.data(), hash.size()) == 0;
}

void Store(sqlite3* db, const char* table, const std::string& name, const std::string* password)
{
    // name is the primary key, so OR REPLACE overwrites any existing entry for the same name.
    const std::string sql = std::string("INSERT OR REPLACE INTO ") + table +
                            " (name, salt, hash, iterations) VALUES (?1, ?2, ?3, ?4)";
    SqliteStatement st(db, sql);
    st.BindText(1, FoldIdentifier(name));
    // Without a password, parameters 2 to 4 stay unbound and SQLite stores NULL, which only
    // korva$role's columns allow.
    if (password) {
        Bytes salt(kSaltSize);
        if (RAND_bytes(salt.data(), kSaltSize) != 1) throw EDatabaseError("no random salt could be drawn");
        const Bytes hash = Hash(*password, salt, kIterations);
        st.BindBlob(2, salt.data(), kSaltSize);
        st.BindBlob(3, hash.data(), kHashSize);
        st.BindInt(4, kIterations);
    }
    st.Run();
}

}  // namespace

void UserStore::CreateTables(sqlite3* db)
{
    ExecuteSql(db,
               "CREATE TABLE IF NOT EXISTS korva$user (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, "
               "iterations INTEGER NOT NULL);"
               "CREATE TABLE IF NOT EXISTS korva$role (name TEXT PRIMARY KEY, salt BLOB, hash BLOB, iterations INTEGER);");
}

void UserStore::SetUserPassword(sqlite3* db, const std::string& user, const std::string& password)
{
    Store(db, "korva$user", user, &password);
}

void UserStore::SetRolePassword(sqlite3* db, const std::string& role, const std::string& password, bool hasPassword)
{
    Store(db, "korva$role", role, hasPassword ? &password : nullptr);
}

int UserStore::ProbeUserTable(sqlite3* db)
{
    sqlite3_stmt* probe = nullptr;
    // Preparing compiles against the schema without reading a row and fails when the table is
    // absent; finalizing a null handle does nothing.
    const int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM korva$user", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc;
}

std::string UserStore::CheckLogin(sqlite3* db, const std::string& user, const std::string& password)
{
    const std::string name = FoldIdentifier(user);
    bool ok = false;
    // A missing user table leaves ok false, so the caller gets the same ORA-01017 as for a wrong
    // password.
    if (ProbeUserTable(db) == SQLITE_OK) {
        SqliteStatement st(db, "SELECT salt, hash, iterations FROM korva$user WHERE name = ?1");
        st.BindText(1, name);
        if (st.Step())
            ok = Matches(password, Column(st.Handle(), 0), Column(st.Handle(), 1), sqlite3_column_int(st.Handle(), 2));
    }
    if (!ok) throw EDatabaseError("ORA-01017: invalid username/password; logon denied");
    return name;
}

void UserStore::CheckRole(sqlite3* db, const std::string& role, const std::string& password, bool hasPassword)
{
    SqliteStatement st(db, "SELECT salt, hash, iterations FROM korva$role WHERE name = ?1");
    st.BindText(1, role);
    if (!st.Step()) throw EDatabaseError("ORA-01919: role '" + role + "' does not exist");
    // A NULL hash marks a role created without password: any password, or none, is accepted.
    if (sqlite3_column_type(st.Handle(), 1) == SQLITE_NULL) return;
    // A protected role demands a password; with hasPassword false the check fails without hashing.
    const bool ok = hasPassword && Matches(password, Column(st.Handle(), 0), Column(st.Handle(), 1),
                                           sqlite3_column_int(st.Handle(), 2));
    if (!ok) throw EDatabaseError("ORA-01979: missing or invalid password for role '" + role + "'");
}

}  // namespace oracle_bridge

// "gamebase.UserLoginDataDef" and "gamebase.GlobalInfoDef": zeroed records owned by the script.
#include <typeinfo>

#include "engine/lua/LuaTypes.h"
#include "scene/GameBaseLuaModule.h"
#include "scene/GameBaseLuaParts.h"
#include "scene/GameBaseLuaSupport.h"
#include "scene/GameRecords.h"

using namespace gblua;
using namespace GameBaseLuaType;

namespace {

// Finds the record for LOGIN_FIELD and LOGIN_TEXT, as their Self argument. Name(L) reads the first
// upvalue, so this works only inside a closure that RegisterClass made.
UserLoginData* Login(lua_State* L) { return CheckUserLoginData(L, 1, Name(L)); }

GlobalInfo* Global(lua_State* L)
{
    return tklua::CheckUserAs<GlobalInfo>(L, 1, kGlobalInfo, "self", Name(L));
}

// The one expected argument is the class table itself, so a script calls create with a colon and
// passes nothing more.
template <typename Record>
int CreateRecord(lua_State* L, const char* luaType)
{
    // Both checks come before the allocation, so a refused call leaves no record without an owner.
    CheckMethodArgs(L, 1);
    tklua::CheckClassTable(L, luaType, Name(L));
    tklua::PushOwned(L, new Record(), luaType); // value-initialised: all zero
    return 1;
}

// Handed to RegisterClass as the collectors of the two classes. Each must name the same C++ type
// and Lua type as its create function, because the pair allocates and frees the record.
int CollectLogin(lua_State* L) { return tklua::CollectOwned<UserLoginData>(L, kUserLoginData); }
int CollectGlobal(lua_State* L) { return tklua::CollectOwned<GlobalInfo>(L, kGlobalInfo); }

int CreateLogin(lua_State* L) { return CreateRecord<UserLoginData>(L, kUserLoginData); }
int CreateGlobal(lua_State* L) { return CreateRecord<GlobalInfo>(L, kGlobalInfo); }

// The stringified member is the script's field name, so renaming a C++ member also renames it in
// Lua. decltype picks the PushField and ReadField overloads: a bool member travels as a Lua
// boolean, an int32_t as a number.
#define LOGIN_FIELD(member) \
    { #member, &Field<UserLoginData, Login, decltype(UserLoginData::member), &UserLoginData::member>::Get, \
      &Field<UserLoginData, Login, decltype(UserLoginData::member), &UserLoginData::member>::Set }
// sizeof supplies the N of TextField, so this fits char arrays alone; a pointer member would not
// compile.
#define LOGIN_TEXT(member) \
    { #member, &TextField<UserLoginData, Login, sizeof(UserLoginData::member), &UserLoginData::member>::Get, \
      &TextField<UserLoginData, Login, sizeof(UserLoginData::member), &UserLoginData::member>::Set }

const FieldBinding kLoginFields[] = {
    LOGIN_FIELD(iEnterGameID), LOGIN_FIELD(iImageIndex), LOGIN_FIELD(iUserID), LOGIN_FIELD(iMoney),
    LOGIN_FIELD(iYBNum), LOGIN_FIELD(iBankYBNum), LOGIN_FIELD(iPokerMoney), LOGIN_FIELD(iOnlineTime),
    LOGIN_FIELD(iClientVersionNum), LOGIN_FIELD(iCpTicket), LOGIN_FIELD(iCpTicketOut),
    LOGIN_TEXT(szUserName), LOGIN_TEXT(szNickName), LOGIN_TEXT(szPasswd), LOGIN_TEXT(szUserToken),
};

#define GLOBAL_FIELD(member) \
    { #member, &Field<GlobalInfo, Global, decltype(GlobalInfo::member), &GlobalInfo::member>::Get, \
      &Field<GlobalInfo, Global, decltype(GlobalInfo::member), &GlobalInfo::member>::Set }
// The null setter makes RegisterClass install RefuseWrite, so a write raises an error instead of
// changing the member.
#define GLOBAL_READ_ONLY(member) \
    { #member, &Field<GlobalInfo, Global, decltype(GlobalInfo::member), &GlobalInfo::member>::Get, nullptr }
#define GLOBAL_TEXT(member) \
    { #member, &TextField<GlobalInfo, Global, sizeof(GlobalInfo::member), &GlobalInfo::member>::Get, \
      &TextField<GlobalInfo, Global, sizeof(GlobalInfo::member), &GlobalInfo::member>::Set }

const FieldBinding kGlobalFields[] = {
    GLOBAL_FIELD(m_iUserID), GLOBAL_FIELD(m_iGameType), GLOBAL_FIELD(m_iSelfImageIndex),
    GLOBAL_FIELD(m_iLockServerID), GLOBAL_FIELD(m_iServerID), GLOBAL_FIELD(m_iTableNumExtra),
    GLOBAL_FIELD(m_iProxyType), GLOBAL_FIELD(m_iProxyPort), GLOBAL_FIELD(m_iUseProxyTime),
    GLOBAL_FIELD(m_iSelfMoney), GLOBAL_FIELD(m_iSelfYB), GLOBAL_FIELD(m_iVipType), GLOBAL_FIELD(m_iServerTime),
    GLOBAL_FIELD(m_iSoundType), GLOBAL_FIELD(m_iShowType), GLOBAL_FIELD(m_iTableMoney),
    GLOBAL_FIELD(m_iEnterGameID), GLOBAL_FIELD(m_iAllWinNum),
    GLOBAL_FIELD(m_iServerPort), GLOBAL_FIELD(m_iServerPort2),
    GLOBAL_FIELD(m_fOpenMusic), GLOBAL_FIELD(m_fOpenSound),
    GLOBAL_FIELD(m_bUseProxy), GLOBAL_FIELD(m_bOpenEffect), GLOBAL_FIELD(m_bOpenMusic), GLOBAL_FIELD(m_bOpenSound),
    GLOBAL_FIELD(m_bAuthenOK), GLOBAL_FIELD(m_bDebugLableShow), GLOBAL_READ_ONLY(m_bIOSReviewControl),
    GLOBAL_FIELD(m_bIfFirstIntoGame),
    GLOBAL_TEXT(m_szServerIP), GLOBAL_TEXT(m_szServerIP2), GLOBAL_TEXT(m_szUserToken), GLOBAL_TEXT(m_szVersion),
    GLOBAL_TEXT(m_strProxyServer), GLOBAL_TEXT(m_strProxyAuthUser), GLOBAL_TEXT(m_strProxyAuthPwd),
    GLOBAL_TEXT(m_szNickName), GLOBAL_TEXT(cUsection), GLOBAL_TEXT(szUserName),
};

// RegisterGameBaseRecords passes the length of these two method tables as a literal 1, so a second
// entry needs that number changed too. The field tables are counted with sizeof.
const Binding kLoginMethods[] = {{"create", CreateLogin}};
const Binding kGlobalMethods[] = {{"create", CreateGlobal}};

template <typename Record>
void AddRecordType(const char* luaType, const char* className)
{
    // The predicate answers false for whatever eng::Ref it is given, so no engine object is
    // identified as a record.
    eng::LuaTypes::addType(typeid(Record).name(), luaType, className, "", [](const eng::Ref*) { return false; });
}

} // namespace

// Index 1 is the object of a field access, another index an ordinary argument: IniParaInfo passes
// 2, and its error text then speaks of "record".
UserLoginData* CheckUserLoginData(lua_State* L, int index, const char* function)
{
    return tklua::CheckUserAs<UserLoginData>(L, index, kUserLoginData, index == 1 ? "self" : "record", function);
}

void RegisterGameBaseRecords(lua_State* L)
{
    AddRecordType<UserLoginData>(kUserLoginData, "UserLoginData");
    AddRecordType<GlobalInfo>(kGlobalInfo, "GlobalInfo");
    // tolua_usertype creates the metatables that tolua_cclass, called in RegisterClass, looks up
    // by type name, so both types are made first.
    tolua_usertype(L, kUserLoginData);
    tolua_usertype(L, kGlobalInfo);
    RegisterClass(L, "UserLoginDataDef", kUserLoginData, "", kLoginMethods, 1, kLoginFields,
                  sizeof(kLoginFields) / sizeof(kLoginFields[0]), CollectLogin);
    RegisterClass(L, "GlobalInfoDef", kGlobalInfo, "", kGlobalMethods, 1, kGlobalFields,
                  sizeof(kGlobalFields) / sizeof(kGlobalFields[0]), CollectGlobal);
}

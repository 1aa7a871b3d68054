/* The binary contract between an in-process control library and the program hosting it.
 * The two are built apart, so only C types cross: tables of function pointers, plain
 * structs and UTF-8 texts. A library exports the four functions declared at the end with
 * C linkage; the host finds them with dlsym.
 *
 * Results follow the usual convention of 32-bit codes: 0 success, 1 "success, but no",
 * negative values failures. */
#ifndef DAYPLATE_INPROC_SERVER_ABI_H
#define DAYPLATE_INPROC_SERVER_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t InprocResult;

#define INPROC_S_OK ((InprocResult)0)
#define INPROC_S_FALSE ((InprocResult)1)
#define INPROC_E_NOINTERFACE ((InprocResult)0x80004002u)
#define INPROC_E_POINTER ((InprocResult)0x80004003u)
#define INPROC_E_FAIL ((InprocResult)0x80004005u)
#define INPROC_E_UNEXPECTED ((InprocResult)0x8000FFFFu)
#define INPROC_E_OUTOFMEMORY ((InprocResult)0x8007000Eu)
#define INPROC_E_INVALIDARG ((InprocResult)0x80070057u)
#define INPROC_DISP_E_MEMBERNOTFOUND ((InprocResult)0x80020003u)
#define INPROC_DISP_E_TYPEMISMATCH ((InprocResult)0x80020005u)
#define INPROC_DISP_E_BADPARAMCOUNT ((InprocResult)0x8002000Eu)
#define INPROC_CLASS_E_CLASSNOTAVAILABLE ((InprocResult)0x80040111u)
#define INPROC_SELFREG_E_CLASS ((InprocResult)0x80040201u)

#define INPROC_SUCCEEDED(result) ((InprocResult)(result) >= 0)

typedef struct InprocGuid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
} InprocGuid;

/* A property value or method argument: a text or a Boolean (-1 true, 0 false). A text
 * handed out by a control is owned by the receiver, who frees it with the control's
 * ClearValue; a text handed in stays the caller's. */
typedef enum InprocValueType {
  INPROC_VALUE_EMPTY = 0,
  INPROC_VALUE_TEXT = 8,
  INPROC_VALUE_BOOL = 11
} InprocValueType;

typedef struct InprocValue {
  int32_t type;      /* an InprocValueType */
  int16_t boolean;   /* INPROC_VALUE_BOOL */
  char* text;        /* INPROC_VALUE_TEXT, UTF-8, zero-terminated */
} InprocValue;

/* What the host hands a control when it creates it: where its events go. The control
 * calls these on the GUI thread, synchronously, while it handles the user's action. */
typedef struct InprocControlSite {
  void* context;
  void (*FireEvent)(void* context, int32_t eventId);
  void (*PropertyChanged)(void* context, int32_t propertyId);
} InprocControlSite;

typedef struct InprocControl InprocControl;

typedef struct InprocControlVtbl {
  uint32_t (*AddRef)(InprocControl* self);
  /* The last release destroys the control and its widget. */
  uint32_t (*Release)(InprocControl* self);
  InprocResult (*GetProperty)(InprocControl* self, int32_t propertyId, InprocValue* result);
  InprocResult (*PutProperty)(InprocControl* self, int32_t propertyId, const InprocValue* value);
  /* Arguments are passed by reference: a method may write back into them. */
  InprocResult (*CallMethod)(InprocControl* self, int32_t methodId, InprocValue* arguments,
                             int32_t argumentCount);
  /* Frees what a GetProperty or CallMethod wrote into a value and empties it. */
  void (*ClearValue)(InprocControl* self, InprocValue* value);
} InprocControlVtbl;

struct InprocControl {
  const InprocControlVtbl* vtbl;
};

typedef struct InprocClassFactory InprocClassFactory;

typedef struct InprocClassFactoryVtbl {
  uint32_t (*AddRef)(InprocClassFactory* self);
  uint32_t (*Release)(InprocClassFactory* self);
  /* Creates one control as a child widget of container (a QWidget*), sized to it. The
   * site is copied; its context must stay valid until the control is released. */
  InprocResult (*CreateInstance)(InprocClassFactory* self, void* container,
                                 const InprocControlSite* site, InprocControl** control);
  /* Non-zero keeps the library in use without a live object, zero undoes one lock. */
  InprocResult (*LockServer)(InprocClassFactory* self, int32_t lock);
} InprocClassFactoryVtbl;

struct InprocClassFactory {
  const InprocClassFactoryVtbl* vtbl;
};

/* The interface identifier of InprocClassFactory, the one interface DllGetClassObject
 * hands out. {6A0C2F4E-93B1-4F0D-8E57-2C41D9A7B310} */
#define INPROC_IID_CLASS_FACTORY_INIT \
  {0x6A0C2F4Eu, 0x93B1u, 0x4F0Du, {0x8Eu, 0x57u, 0x2Cu, 0x41u, 0xD9u, 0xA7u, 0xB3u, 0x10u}}

/* The exports of a control library. */
typedef InprocResult (*InprocRegisterServerFn)(void);
typedef InprocResult (*InprocUnregisterServerFn)(void);
typedef InprocResult (*InprocGetClassObjectFn)(const InprocGuid* classId,
                                               const InprocGuid* interfaceId,
                                               void** object);
typedef InprocResult (*InprocCanUnloadNowFn)(void);

#ifdef __cplusplus
}
#endif

#endif

package com.game.common;

// The native side of the app's SDK class, as the app's Java side declares it. fireFromThreads
// sends one result of every kind, each from a Java thread of its own, one after the other.
public class CommonSDK {
    public static native void nativeCallBackVacResult(int result, String info, String failReason, int code);
    public static native void nativeCallBackGoogleVacData(String first, String second, String third);
    public static native void nativeCallBackFBAuthReult(int result, String userId, String token);
    public static native void nativeSendShareLogByPlatformType(int platformType, int result, String text);
    public static native void nativeCallBackFireBaseMessaging(String token, int value);
    public static native void nativeCallBackWebViewReturnParam(String param);
    public static native void nativeCallbackGetAFOneLinkInviteUrl(String link, int result);

    public static void fireFromThreads() throws InterruptedException {
        Runnable[] calls = {
            () -> nativeCallBackVacResult(1, "order-7", null, 3),
            () -> nativeCallBackGoogleVacData("receipt", "signature", "sku"),
            () -> nativeCallBackFBAuthReult(0, "fb-user", "token-\u00e9"),
            () -> nativeSendShareLogByPlatformType(2, 1, "shared"),
            () -> nativeCallBackFireBaseMessaging("push-token", 5),
            () -> nativeCallBackWebViewReturnParam("close"),
            () -> nativeCallbackGetAFOneLinkInviteUrl("https://invite/1", 1),
        };
        for (Runnable call : calls) {
            Thread thread = new Thread(call);
            thread.start();
            thread.join();
        }
    }
}
